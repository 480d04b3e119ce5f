// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "Palette.h"

#include <QImage>
#include <QPainterPath>
#include <QRect>

// Pixel art on a QImage: shapes are filled without antialiasing and ringed by their own
// one-pixel outline, so every pixel is exactly one palette colour. Drawing goes into one
// frame at a time, in that frame's own coordinates, and never spills into its neighbours.
class Canvas {
public:
    Canvas(int width, int height, const QColor& background);

    const QImage& image() const { return image_; }

    // Where the next drawing goes: the frame's rectangle inside the whole image.
    void setFrame(const QRect& frame) { frame_ = frame; }
    QRect frame() const { return frame_; }

    // Fills path with fill; pixels of the shape next to its outside become outline (none when
    // outline is invalid). With shadeDepth > 0 the lower right rim of that width is shaded,
    // the light coming from the upper left.
    void shape(const QPainterPath& path, const QColor& fill, const QColor& outline = pal::black,
               const QColor& shade = QColor(), int shadeDepth = 0);
    void ellipse(QPointF centre, double rx, double ry, const QColor& fill,
                 const QColor& outline = pal::black, const QColor& shade = QColor(),
                 int shadeDepth = 0);
    // Rectangle of pixels x..x+w-1, y..y+h-1.
    void box(int x, int y, int w, int h, const QColor& fill, const QColor& outline = pal::black);
    // A thick stroke along a polyline with round ends, e.g. an arm.
    void stroke(const QList<QPointF>& points, double width, const QColor& fill,
                const QColor& outline = pal::black);
    // One-pixel line.
    void line(QPoint from, QPoint to, const QColor& colour);
    void pixel(int x, int y, const QColor& colour);
    // Pixels of the shape are set to colour without an outline.
    void fill(const QPainterPath& path, const QColor& colour);
    // The black one-pixel frame every picture ends with.
    void border();

private:
    void put(int x, int y, const QColor& colour);

    QImage image_;
    QRect frame_;
};

QPainterPath ellipsePath(QPointF centre, double rx, double ry);
