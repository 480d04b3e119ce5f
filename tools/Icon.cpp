// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "Icon.h"

#include "Canvas.h"
#include "ImageFiles.h"
#include "Palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace icon {

namespace {

// The 16 standard colours a 4-bit icon is drawn in.
namespace vga {
const QColor black{0, 0, 0}, maroon{128, 0, 0}, olive{128, 128, 0}, navy{0, 0, 128}, red{255, 0, 0},
    yellow{255, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};

QList<QRgb> table() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}
} // namespace vga

// Drawn on a key colour that is not among the 16, which then becomes see-through.
const QColor kKey{1, 2, 3};

QImage keyed(const QImage& rgb) {
    QImage out = rgb.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & 0xffffff) == (kKey.rgb() & 0xffffff))
                out.setPixel(x, y, 0);
    return out;
}

// Pixels spelt out row by row: B blue, N navy, W white, '.' left alone.
void pattern(Canvas& c, int x, int y, std::initializer_list<const char*> rows) {
    for (const char* row : rows) {
        for (int i = 0; row[i]; ++i) {
            switch (row[i]) {
            case 'B':
                c.pixel(x + i, y, vga::blue);
                break;
            case 'N':
                c.pixel(x + i, y, vga::navy);
                break;
            case 'W':
                c.pixel(x + i, y, vga::white);
                break;
            default:
                break;
            }
        }
        ++y;
    }
}

QImage pixel32() {
    Canvas c(32, 32, kKey);
    // The curl of hair, as on the pet.
    c.line({16, 3}, {16, 2}, vga::black);
    c.line({17, 1}, {18, 0}, vga::black);
    c.pixel(19, 0, vga::black);
    c.pixel(14, 3, vga::black);
    c.pixel(13, 2, vga::black);
    c.ellipse({16, 17.5}, 14.5, 14, vga::yellow, vga::black, vga::olive, 2);
    c.box(8, 9, 3, 2, vga::white, QColor());
    c.pixel(7, 11, vga::white);
    for (int x : {10, 19})
        pattern(c, x, 11,
                {".BB.", //
                 "BWBB", //
                 "BBBB", //
                 "BBBB", //
                 "BBBB", //
                 "NBBN", //
                 ".NN."});
    QPainterPath mouth;
    mouth.moveTo(8.5, 20);
    mouth.lineTo(23.5, 20);
    mouth.arcTo(QRectF(8.5, 13.5, 15, 13), 0, -180);
    mouth.closeSubpath();
    c.shape(mouth, vga::maroon, vga::black);
    c.ellipse({16, 25}, 4, 1.5, vga::red, QColor());
    return keyed(c.image());
}

QImage pixel16() {
    Canvas c(16, 16, kKey);
    c.ellipse({8, 8}, 7.5, 7.5, vga::yellow, vga::black, vga::olive, 1);
    c.pixel(4, 4, vga::white);
    for (int x : {5, 10}) {
        c.line({x, 5}, {x, 7}, vga::blue);
        c.pixel(x + 1, 6, vga::blue);
        c.pixel(x + 1, 5, vga::blue);
        c.pixel(x + 1, 7, vga::navy);
    }
    c.pixel(3, 9, vga::black);
    c.pixel(4, 10, vga::black);
    c.line({5, 11}, {10, 11}, vga::black);
    c.pixel(11, 10, vga::black);
    c.pixel(12, 9, vga::black);
    c.line({6, 12}, {9, 12}, vga::black);
    c.line({5, 10}, {10, 10}, vga::maroon);
    c.line({4, 9}, {11, 9}, vga::black);
    return keyed(c.image());
}

// One mark of the vector face: a path filled and/or outlined, in a 64-unit square.
struct Mark {
    QPainterPath path;
    QColor fill;        // none when invalid
    double outline = 0; // line width in units; 0 for none
};

QPainterPath ellipse(QRectF box) {
    QPainterPath path;
    path.addEllipse(box);
    return path;
}

QPainterPath ellipse(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// The pet's own face in smooth lines, drawn for a square of `size` pixels: the same face at
// every size, with lines never thinner than a pixel and the finest details left out where
// they would only blur.
QList<Mark> face(int size) {
    const double pixel = 64.0 / size; // one pixel in units
    const double line = std::max(size <= 64 ? 2.2 : 1.8, 1.1 * pixel);
    // Below 32 pixels the shading would only muddy the face, and full-width lines round the
    // eyes and mouth would run together: they are thinner (none at 16), and the head's outline
    // is laid on whole pixels so it stays sharp.
    const bool tiny = size < 20, small = size < 32, large = size >= 48;
    const double fineLine = tiny ? 0 : small ? 0.8 * pixel : line; // round eyes and mouth
    QList<Mark> marks;

    // Hair.
    QPainterPath curl(QPointF(32, 9));
    curl.cubicTo(QPointF(32, 4), QPointF(35, 1.5), QPointF(39, 3));
    marks.append({curl, QColor(), line});
    if (!small) {
        QPainterPath strand(QPointF(28.5, 9));
        strand.cubicTo(QPointF(28, 6), QPointF(26.5, 4.5), QPointF(25, 4.5));
        marks.append({strand, QColor(), line});
    }

    QRectF box(3, 7, 58, 55);
    double headLine = line;
    if (small) {
        const auto snap = [pixel](double units) {
            return (std::round(units / pixel - 0.5) + 0.5) * pixel;
        };
        box = QRectF(QPointF(snap(box.left()), snap(box.top())),
                     QPointF(snap(box.right()), snap(box.bottom())));
        headLine = 1.2 * pixel;
    }
    const QPainterPath head = ellipse(box);
    marks.append({head, pal::yellow, 0});
    if (!small) {
        marks.append({head.subtracted(ellipse(box.translated(-4, -4))), pal::yellowShade, 0});
        marks.append({ellipse(QRectF(12, 14, 14, 8)), pal::yellowLight, 0});
    }
    marks.append({head, QColor(), headLine});
    if (large) {
        marks.append({ellipse(QRectF(7, 37, 10, 5)), pal::pink, 0});
        marks.append({ellipse(QRectF(47, 37, 10, 5)), pal::pink, 0});
    }

    for (double ex : {22.0, 42.0}) {
        marks.append({ellipse(QPointF(ex, 29), 6.5, 8.5), Qt::white, fineLine});
        marks.append({ellipse(QPointF(ex, 31), 4.4, 5.6), pal::blueDark, 0});
        marks.append({ellipse(QPointF(ex - 0.3, 30.3), 3.8, 4.8), pal::blue, 0});
        if (!small)
            marks.append({ellipse(QPointF(ex - 1.6, 27.6), 1.6, 1.6), Qt::white, 0});
    }

    QPainterPath mouth;
    mouth.moveTo(22, 41);
    mouth.lineTo(42, 41);
    mouth.arcTo(QRectF(22, 31, 20, 20), 0, -180);
    mouth.closeSubpath();
    marks.append({mouth, pal::redDark, 0});
    if (large)
        marks.append({mouth.intersected(ellipse(QRectF(26, 44, 12, 8))), pal::tongue, 0});
    if (fineLine > 0)
        marks.append({mouth, QColor(), fineLine});
    return marks;
}

QImage render(const QList<Mark>& marks, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    for (const Mark& mark : marks) {
        p.setBrush(mark.fill.isValid() ? QBrush(mark.fill) : QBrush());
        p.setPen(mark.outline > 0
                     ? QPen(Qt::black, mark.outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                     : QPen(Qt::NoPen));
        p.drawPath(mark.path);
    }
    p.end();
    return image;
}

QString number(double value) {
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// SVG path data for a QPainterPath, whose curves are all cubic. A subpath that ends where it
// began is closed, so its outline has no seam.
QString pathData(const QPainterPath& path) {
    QStringList parts;
    QPointF start, last;
    const auto closeIfBack = [&] {
        if (!parts.isEmpty() && last == start && parts.last() != QLatin1String("Z"))
            parts << QStringLiteral("Z");
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString at = number(e.x) + QLatin1Char(' ') + number(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfBack();
            start = e;
            parts << QStringLiteral("M") + at;
            break;
        case QPainterPath::LineToElement:
            parts << (QPointF(e) == start ? QStringLiteral("Z") : QStringLiteral("L") + at);
            break;
        case QPainterPath::CurveToElement:
            parts << QStringLiteral("C") + at;
            break;
        case QPainterPath::CurveToDataElement:
            parts.last() += QLatin1Char(' ') + at;
            break;
        }
        last = e;
    }
    closeIfBack();
    return parts.join(QLatin1Char(' '));
}

QString svgColour(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

} // namespace

QByteArray svgFile() {
    QString out =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                       "viewBox=\"0 0 64 64\">\n");
    for (const Mark& mark : face(256)) {
        out += QStringLiteral("  <path d=\"%1\"").arg(pathData(mark.path));
        out += QStringLiteral(" fill=\"%1\"")
                   .arg(mark.fill.isValid() ? svgColour(mark.fill) : QStringLiteral("none"));
        if (mark.fill.isValid() && mark.path.fillRule() == Qt::OddEvenFill)
            out += QStringLiteral(" fill-rule=\"evenodd\"");
        if (mark.outline > 0) {
            out += QStringLiteral(" stroke=\"#000000\" stroke-width=\"%1\" "
                                  "stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                       .arg(number(mark.outline));
        }
        out += QStringLiteral("/>\n");
    }
    out += QStringLiteral("</svg>\n");
    return out.toUtf8();
}

QByteArray icoFile(QString* error) {
    return files::ico4({pixel32(), pixel16()}, vga::table(), error);
}

QImage desktop(int size) {
    return render(face(size), size);
}

} // namespace icon
