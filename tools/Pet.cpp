// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "Pet.h"

#include "Canvas.h"

#include <QPainterPath>

#include <cmath>

namespace {

// Rounds to the nearest pixel with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int ix(double v) {
    return static_cast<int>(std::lround(v));
}

// The pupil shifts by look, up to 1.5 px sideways and 2 px up or down, on top of a fixed 1 px
// drop. look (1, 1) puts it 1.5 right of and 3 below the eye's centre. Line-drawn eyes use the
// rounded x and y; filled ones use the exact centre.
void drawEye(Canvas& c, const Pet& pet, double cx, double cy, bool left) {
    using Eyes = Pet::Eyes;
    const int x = ix(cx), y = ix(cy);
    switch (pet.eyes) {
    case Eyes::Open:
    case Eyes::Wide:
    case Eyes::Half: {
        const bool wide = pet.eyes == Eyes::Wide;
        // Wide eyes get bigger whites but a smaller pupil with no highlight.
        c.ellipse({cx, cy}, wide ? 6.0 : 5.0, wide ? 7.5 : 6.5, pal::white);
        const double px = cx + pet.look.x() * 1.5, py = cy + 1 + pet.look.y() * 2.0;
        if (wide) {
            c.ellipse({px, py}, 2.0, 2.5, pal::blue, pal::blueDark);
        } else {
            c.ellipse({px, py}, 3.0, 4.0, pal::blue, QColor(), pal::blueDark, 2);
            // A 2 x 2 white highlight up and to the left of the pupil's centre.
            c.box(ix(px) - 2, ix(py) - 3, 2, 2, pal::white, QColor());
        }
        if (pet.eyes == Eyes::Half) {
            // Heavy lids: the upper half is skin with a black lid line.
            QPainterPath lid;
            // The lid covers the top half of the eye's box. Intersecting it with the same 5 x 6.5
            // white paints skin only where the white was, and the black lines then mark the lid's
            // edge at y.
            lid.addRect(cx - 6, cy - 8, 12, 8);
            c.shape(lid.intersected(ellipsePath({cx, cy}, 5.0, 6.5)), pal::yellow, QColor());
            c.line({x - 4, y}, {x + 3, y}, pal::black);
            c.line({x - 5, y - 1}, {x - 5, y - 1}, pal::black);
            c.line({x + 4, y - 1}, {x + 4, y - 1}, pal::black);
        }
        break;
    }
    case Eyes::Closed: // lids down: a gentle curve
        c.line({x - 4, y}, {x - 3, y + 1}, pal::black);
        c.line({x - 2, y + 2}, {x + 1, y + 2}, pal::black);
        c.line({x + 2, y + 1}, {x + 3, y}, pal::black);
        break;
    case Eyes::Happy: // ^ ^
        c.line({x - 4, y + 2}, {x - 2, y}, pal::black);
        c.line({x - 1, y - 1}, {x, y - 1}, pal::black);
        c.line({x + 1, y}, {x + 3, y + 2}, pal::black);
        c.line({x - 4, y + 3}, {x - 4, y + 3}, pal::black);
        c.line({x + 3, y + 3}, {x + 3, y + 3}, pal::black);
        break;
    case Eyes::Squeeze: { // > <
        // s mirrors the strokes. On the left eye the point is at x + 2 (>), on the right at x - 2
        // (<), so both point towards the nose.
        const int s = left ? 1 : -1;
        c.line({x - 3 * s, y - 3}, {x + 2 * s, y}, pal::black);
        c.line({x + 2 * s, y}, {x - 3 * s, y + 3}, pal::black);
        c.line({x - 3 * s, y - 2}, {x + 1 * s, y}, pal::black);
        c.line({x + 1 * s, y}, {x - 3 * s, y + 2}, pal::black);
        break;
    }
    }
}

// Line-drawn mouths are laid out on the rounded pixel x and y; filled ones use the exact centre
// cx, cy.
void drawMouth(Canvas& c, const Pet& pet, double cx, double cy) {
    using Mouth = Pet::Mouth;
    const int x = ix(cx), y = ix(cy);
    switch (pet.mouth) {
    case Mouth::Smile:
        c.line({x - 6, y - 1}, {x - 5, y}, pal::black);
        c.line({x - 4, y + 1}, {x - 3, y + 1}, pal::black);
        c.line({x - 2, y + 2}, {x + 2, y + 2}, pal::black);
        c.line({x + 3, y + 1}, {x + 4, y + 1}, pal::black);
        c.line({x + 5, y}, {x + 6, y - 1}, pal::black);
        break;
    case Mouth::Grin:
    case Mouth::Tongue: {
        QPainterPath open;
        // A half disc: a flat top at cy - 1, then a clockwise arc of 180 degrees through the
        // bottom of a 13 px circle, closing back to the start. The tongue ellipse sits in its
        // lower part.
        open.moveTo(cx - 6.5, cy - 1);
        open.lineTo(cx + 6.5, cy - 1);
        open.arcTo(QRectF(cx - 6.5, cy - 7, 13, 13), 0, -180);
        open.closeSubpath();
        c.shape(open, pal::redDark);
        c.ellipse({cx, cy + 5}, 3.5, 2.0, pal::tongue, QColor());
        if (pet.mouth == Mouth::Tongue) // stuck out to the side while concentrating
            c.ellipse({cx + 5, cy + 3}, 3.0, 3.5, pal::tongue);
        break;
    }
    case Mouth::Open:
        c.ellipse({cx, cy + 2}, 4.5, 5.0, pal::redDark);
        c.ellipse({cx, cy + 5}, 2.5, 1.5, pal::tongue, QColor());
        break;
    case Mouth::Wide:
        c.ellipse({cx, cy + 2}, 7.0, 6.5, pal::redDark);
        c.ellipse({cx, cy + 6}, 4.0, 2.0, pal::tongue, QColor());
        break;
    case Mouth::Oh:
        c.ellipse({cx, cy + 2}, 2.5, 3.0, pal::redDark);
        break;
    case Mouth::Chew: // full cheeks, a little wavy line
        c.line({x - 4, y + 1}, {x - 3, y}, pal::black);
        c.line({x - 2, y}, {x - 1, y + 1}, pal::black);
        c.line({x, y + 1}, {x + 1, y}, pal::black);
        c.line({x + 2, y}, {x + 3, y + 1}, pal::black);
        break;
    case Mouth::Flat:
        c.line({x - 4, y + 1}, {x + 4, y + 1}, pal::black);
        break;
    case Mouth::Wince: // zig-zag
        c.line({x - 6, y + 2}, {x - 4, y}, pal::black);
        c.line({x - 4, y}, {x - 2, y + 2}, pal::black);
        c.line({x - 2, y + 2}, {x, y}, pal::black);
        c.line({x, y}, {x + 2, y + 2}, pal::black);
        c.line({x + 2, y + 2}, {x + 4, y}, pal::black);
        c.line({x + 4, y}, {x + 6, y + 2}, pal::black);
        break;
    case Mouth::Lick: // mouth open, tongue out and down
        c.ellipse({cx, cy + 1}, 4.5, 3.5, pal::redDark);
        c.ellipse({cx, cy + 5}, 3.0, 3.5, pal::tongue);
        c.line({x, y + 4}, {x, y + 6}, pal::redDark);
        break;
    case Mouth::Bite: // teeth closed on something
        c.box(x - 5, y - 1, 11, 5, pal::white);
        c.line({x - 4, y + 1}, {x + 4, y + 1}, pal::black);
        break;
    }
}

// The point is 5 px above at. Curved sides run into a 6 px round bottom whose circle is centred 2
// px below at, and one white pixel gives the shine.
void drawDrop(Canvas& c, QPointF at) {
    QPainterPath drop;
    drop.moveTo(at + QPointF(0, -5));
    drop.cubicTo(at + QPointF(1, -2), at + QPointF(3, 0), at + QPointF(3, 2));
    drop.arcTo(QRectF(at.x() - 3, at.y() - 1, 6, 6), 0, -180);
    drop.cubicTo(at + QPointF(-3, 0), at + QPointF(-1, -2), at + QPointF(0, -5));
    c.shape(drop, pal::blueLight, pal::blue);
    c.pixel(ix(at.x()) - 1, ix(at.y()), pal::white);
}

// An outstretched arm starts 8 px inside the body's side edge and 5 px below the centre, so the
// body drawn after it hides the root.
QPointF shoulder(const Pet& pet, bool left) {
    return pet.at + QPointF((left ? -1 : 1) * (pet.rx() - 8), 5);
}

// A hand over his tummy needs no arm; one held out has an arm that starts behind the body.
bool reachesOut(const Pet& pet, QPointF hand) {
    // The hand's offset is scaled by both radii, and anything within 0.8 of that measure (about
    // 0.89 of the radius) counts as on the body. With radius 22, a hand 20 px right at centre
    // height gives (20/22)^2 = 0.83, so it gets an arm.
    const double dx = (hand.x() - pet.at.x()) / pet.rx(), dy = (hand.y() - pet.at.y()) / pet.ry();
    return dx * dx + dy * dy > 0.8;
}

// A resting hand sits half a pixel beyond the body's side and 9 px below its centre, so squash
// moves it with the widened body.
QPointF restingHand(const Pet& pet, bool left) {
    return pet.at + QPointF((left ? -1 : 1) * (pet.rx() + 0.5), 9);
}

} // namespace

// Resting and busy hands share this one drawing. Flooring and adding 0.5 moves any point to its
// pixel's middle, so (76.8, 60.2) becomes (76.5, 60.5).
void drawHand(Canvas& canvas, QPointF at) {
    // Centred between pixels, so the little round hand is even on every side.
    const QPointF centre(std::floor(at.x()) + 0.5, std::floor(at.y()) + 0.5);
    canvas.ellipse(centre, 4.6, 4.3, pal::yellow, pal::black, pal::yellowShade, 1);
}

// The order decides what covers what. Feet, hair and arms come first so the body hides their
// roots; then body, highlight, cheeks, eyes, mouth and drops; the resting hands go last over the
// body's side. Busy hands are left to drawBusyHands so a prop can be drawn between.
void drawPet(Canvas& c, const Pet& pet) {
    const double cx = pet.at.x(), cy = pet.at.y();
    const double rx = pet.rx(), ry = pet.ry();

    // Feet sit 9.5 px either side of the centre, just above the body's lowest point.
    if (pet.feet) {
        for (int side : {-1, 1})
            c.ellipse({cx + side * 9.5, cy + ry - 1}, 7.0, 4.0, pal::orange, pal::black,
                      pal::orangeDark, 2);
    }

    // The curl of hair on top.
    const int top = ix(cy - ry);
    // top is the body's highest pixel row, and the hair strokes rise from it. The windblown ones
    // all sweep to the left.
    const int hx = ix(cx);
    if (pet.windblown) {
        c.line({hx - 1, top}, {hx - 4, top - 3}, pal::black);
        c.line({hx - 5, top - 3}, {hx - 8, top - 3}, pal::black);
        c.line({hx + 2, top}, {hx - 1, top - 2}, pal::black);
        c.line({hx - 2, top - 2}, {hx - 5, top - 1}, pal::black);
    } else {
        c.line({hx, top}, {hx, top - 3}, pal::black);
        c.line({hx + 1, top - 4}, {hx + 3, top - 6}, pal::black);
        c.line({hx + 4, top - 6}, {hx + 5, top - 5}, pal::black);
        c.line({hx - 2, top}, {hx - 4, top - 3}, pal::black);
        c.line({hx - 5, top - 3}, {hx - 5, top - 3}, pal::black);
    }

    // An arm is stroked only for a set hand that reaches out; a hand on the tummy has none.
    for (bool left : {true, false}) {
        const std::optional<QPointF>& hand = left ? pet.leftHand : pet.rightHand;
        if (hand && reachesOut(pet, *hand))
            c.stroke({shoulder(pet, left), *hand}, 5.0, pal::yellow);
    }

    // The radii come from rx() and ry(), so squash 3 on radius 22 draws a 25 x 19 body.
    c.ellipse(pet.at, rx, ry, pal::yellow, pal::black, pal::yellowShade, 4);
    // The highlight's place scales with the radii, so it stays up and left on a squashed body.
    c.ellipse({cx - rx * 0.45, cy - ry * 0.62}, 4.0, 2.5, pal::yellowLight, QColor());

    // Cheeks, then eyes and mouth.
    for (int side : {-1, 1}) {
        // Puffed cheeks are larger and a pixel nearer the middle.
        if (pet.puffedCheeks)
            c.ellipse({cx + side * 13.5, cy + 4}, 4.5, 3.5, pal::pink, QColor());
        else
            c.ellipse({cx + side * 14.5, cy + 3.5}, 3.0, 1.5, pal::pink, QColor());
    }
    // The eyes are 7.5 px either side and 5 px above the centre, and the mouth is 7 px below.
    drawEye(c, pet, cx - 7.5, cy - 5, true);
    drawEye(c, pet, cx + 7.5, cy - 5, false);
    drawMouth(c, pet, cx, cy + 7);
    if (pet.sweat)
        drawDrop(c, {cx + rx - 3, cy - ry + 8});
    if (pet.tear)
        drawDrop(c, {cx - 11, cy + 3});

    // A hand left unset rests at that side.
    if (!pet.leftHand)
        drawHand(c, restingHand(pet, true));
    if (!pet.rightHand)
        drawHand(c, restingHand(pet, false));
}

// Draws only the hands that are set. Call it after drawPet and after the held prop so the fingers
// close over it.
void drawBusyHands(Canvas& c, const Pet& pet) {
    for (bool left : {true, false}) {
        const std::optional<QPointF>& hand = left ? pet.leftHand : pet.rightHand;
        if (hand)
            drawHand(c, *hand);
    }
}
