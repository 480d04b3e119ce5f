// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QPointF>

#include <optional>

class Canvas;

// Zorbik himself: a round yellow fellow with blue eyes, a curl of hair and orange feet. Every
// picture draws him from this one description, so he looks the same in all of them.
struct Pet {
    enum class Eyes { Open, Closed, Happy, Squeeze, Wide, Half };
    enum class Mouth { Smile, Grin, Open, Wide, Chew, Flat, Wince, Lick, Oh, Bite, Tongue };

    QPointF at{50, 54}; // centre of the body
    double radius = 22; // of the body
    double squash = 0;  // > 0 flatter and wider (landing), < 0 taller (jumping)
    Eyes eyes = Eyes::Open;
    QPointF look{0, 0}; // where the pupils point, each axis -1..1
    Mouth mouth = Mouth::Smile;
    bool feet = true;
    bool puffedCheeks = false;
    bool sweat = false;
    bool tear = false;
    bool windblown = false; // the curl blown back, for speed
    // A hand that holds or does something; without one it rests at his side.
    std::optional<QPointF> leftHand;
    std::optional<QPointF> rightHand;

    double rx() const { return radius + squash; }
    double ry() const { return radius - squash; }
};

// Feet, body, face and the resting hands.
void drawPet(Canvas& canvas, const Pet& pet);
// The busy hands, drawn over whatever they hold; their arms were drawn behind the body.
void drawBusyHands(Canvas& canvas, const Pet& pet);
void drawHand(Canvas& canvas, QPointF at);
