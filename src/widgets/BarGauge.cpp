// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/BarGauge.h"

#include <QPainter>

BarGauge::BarGauge(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setFormat(QStringLiteral("%p%"));
    // Painted whole by paintEvent; nothing behind it needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarGauge::setFillColor(const QColor& color) {
    if (color == fill_)
        return;
    fill_ = color;
    update();
}

void BarGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, Qt::black);
    const QRect track = outer.adjusted(1, 1, -1, -1);
    const int span = maximum() - minimum();
    // Integer share of the track inside the border: a 102-pixel gauge has a 100-pixel track, so
    // value 37 of 0..100 fills 37 pixels. A zero span fills nothing.
    const int filledWidth = span > 0 ? track.width() * (value() - minimum()) / span : 0;
    const QRect filled(track.left(), track.top(), filledWidth, track.height());
    const QRect empty(track.left() + filledWidth, track.top(), track.width() - filledWidth,
                      track.height());
    painter.fillRect(empty, Qt::white);
    painter.fillRect(filled, fill_);

    const QString label = text();
    painter.setFont(font());
    painter.setClipRect(empty);
    painter.setPen(Qt::black);
    painter.drawText(track, Qt::AlignCenter, label);
    painter.setClipRect(filled);
    // Inverse of the fill, so blue (0,0,255) gives yellow (255,255,0) letters.
    painter.setPen(QColor(255 - fill_.red(), 255 - fill_.green(), 255 - fill_.blue()));
    painter.drawText(track, Qt::AlignCenter, label);
}
