// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class Canvas;

// One of the pet's pictures: the idle ones are a single 100 x 100 frame, the others a strip
// of six frames side by side.
struct Picture {
    QString name;    // resource name, upper case
    QString subject; // what it shows, for the contact sheet
    int frames = 1;
    QColor background;
    std::function<void(Canvas&, int frame)> draw;
};

inline constexpr int kFrameSize = 100;

QList<Picture> pictures();

// The finished picture, every frame with its black border.
QImage render(const Picture& picture);
