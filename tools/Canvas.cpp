// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "Canvas.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <vector>

namespace {

// Which pixels of a frame-sized area a path covers; one pixel of margin all round so the
// outline test can look past the frame's edge.
class Mask {
public:
    // The raster is two pixels larger each way and the path is shifted by (1,1). Frame pixel (x,y)
    // therefore lands at raster (x+1,y+1), with a one-pixel margin on every side.
    Mask(const QPainterPath& path, QSize size) : size_(size) {
        QImage raster(size + QSize(2, 2), QImage::Format_Grayscale8);
        raster.fill(0);
        QPainter painter(&raster);
        // With antialiasing off, each pixel is fully white or fully black, and the >127 test only
        // turns that into a bool.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(1, 1);
        painter.fillPath(path, Qt::white);
        painter.end();
        // The bits are stored row-major with stride width+2, the raster's width.
        bits_.resize(static_cast<std::size_t>(raster.width() * raster.height()));
        for (int y = 0; y < raster.height(); ++y) {
            const uchar* row = raster.constScanLine(y);
            for (int x = 0; x < raster.width(); ++x)
                bits_[static_cast<std::size_t>(y * raster.width() + x)] = row[x] > 127;
        }
    }

    bool operator()(int x, int y) const {
        // Coordinates from -1 to the width or height inclusive are inside the margin. For a
        // 32-wide frame, x=32 reads raster column 33, the last one; anything farther counts as
        // outside the shape.
        if (x < -1 || y < -1 || x > size_.width() || y > size_.height())
            return false;
        return bits_[static_cast<std::size_t>((y + 1) * (size_.width() + 2) + x + 1)];
    }

private:
    QSize size_;
    std::vector<bool> bits_;
};

} // namespace

QPainterPath ellipsePath(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// The frame starts as the whole image, so drawing before any setFrame uses image coordinates.
Canvas::Canvas(int width, int height, const QColor& background)
    : image_(width, height, QImage::Format_RGB32), frame_(0, 0, width, height) {
    image_.fill(background);
}

void Canvas::put(int x, int y, const QColor& colour) {
    // put clips to the frame's own size before adding the frame's origin, so pixels outside the
    // frame are silently dropped.
    if (x < 0 || y < 0 || x >= frame_.width() || y >= frame_.height())
        return;
    image_.setPixelColor(frame_.x() + x, frame_.y() + y, colour);
}

void Canvas::pixel(int x, int y, const QColor& colour) {
    put(x, y, colour);
}

void Canvas::shape(const QPainterPath& path, const QColor& fill, const QColor& outline,
                   const QColor& shade, int shadeDepth) {
    const Mask inside(path, frame_.size());
    for (int y = 0; y < frame_.height(); ++y) {
        for (int x = 0; x < frame_.width(); ++x) {
            if (!inside(x, y))
                continue;
            // A pixel is an edge when any of its four neighbours is outside. Margin pixels come
            // from the path itself, so a shape that runs past the frame gets no outline along the
            // frame's edge.
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge && outline.isValid())
                put(x, y, outline);
            else if (shadeDepth > 0 && !inside(x + shadeDepth, y + shadeDepth))
                put(x, y, shade);
            else
                put(x, y, fill);
        }
    }
}

void Canvas::fill(const QPainterPath& path, const QColor& colour) {
    shape(path, colour, QColor());
}

void Canvas::ellipse(QPointF centre, double rx, double ry, const QColor& fill,
                     const QColor& outline, const QColor& shade, int shadeDepth) {
    shape(ellipsePath(centre, rx, ry), fill, outline, shade, shadeDepth);
}

void Canvas::box(int x, int y, int w, int h, const QColor& fill, const QColor& outline) {
    QPainterPath path;
    path.addRect(x, y, w, h);
    shape(path, fill, outline);
}

void Canvas::stroke(const QList<QPointF>& points, double width, const QColor& fill,
                    const QColor& outline) {
    // With fewer than two points there is no line to stroke, so nothing is drawn.
    if (points.size() < 2)
        return;
    QPainterPath spine(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        spine.lineTo(points[i]);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // simplified merges the stroke's overlapping pieces into one outline before it is masked and
    // outlined.
    shape(stroker.createStroke(spine).simplified(), fill, outline);
}

void Canvas::line(QPoint from, QPoint to, const QColor& colour) {
    // Bresenham, so a line is the same pixels whichever way it is drawn.
    int x = from.x(), y = from.y();
    // dy is kept negative so that one error term serves both axes. From (0,0) to (3,1): dx=3,
    // dy=-1, error=2, and the pixels drawn are (0,0), (1,0), (2,1), (3,1).
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        put(x, y, colour);
        if (x == to.x() && y == to.y())
            break;
        const int twice = 2 * error;
        // Both steps can happen in one pass, which gives a diagonal move. The loop ends only on
        // the exact endpoint, which every path reaches.
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void Canvas::border() {
    const int w = frame_.width(), h = frame_.height();
    // Drawn in frame coordinates, so each frame gets its own border; corner pixels are set twice.
    line({0, 0}, {w - 1, 0}, pal::black);
    line({0, h - 1}, {w - 1, h - 1}, pal::black);
    line({0, 0}, {0, h - 1}, pal::black);
    line({w - 1, 0}, {w - 1, h - 1}, pal::black);
}
