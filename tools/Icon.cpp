#include "Icon.h"

#include "Canvas.h"
#include "ImageFiles.h"
#include "Palette.h"

#include <QPainter>
#include <QPainterPath>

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

// From 48 up: the pet's own face in smooth lines, at the scale of the size.
QImage smooth(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = size / 64.0; // drawn on a 64-unit grid
    p.scale(u, u);
    const double line = size <= 64 ? 2.2 : 1.8; // thin lines vanish when small
    QPen outline(Qt::black, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Hair.
    QPainterPath curl(QPointF(32, 9));
    curl.cubicTo(QPointF(32, 4), QPointF(35, 1.5), QPointF(39, 3));
    QPainterPath strand(QPointF(28.5, 9));
    strand.cubicTo(QPointF(28, 6), QPointF(26.5, 4.5), QPointF(25, 4.5));
    p.setPen(outline);
    p.drawPath(curl);
    p.drawPath(strand);

    const QRectF face(3, 7, 58, 55);
    QPainterPath head;
    head.addEllipse(face);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::yellow);
    p.drawPath(head);
    QPainterPath lit;
    lit.addEllipse(face.translated(-4, -4));
    p.setBrush(pal::yellowShade);
    p.drawPath(head.subtracted(lit));
    p.setBrush(pal::yellowLight);
    p.drawEllipse(QRectF(12, 14, 14, 8));
    p.setBrush(Qt::NoBrush);
    p.setPen(outline);
    p.drawPath(head);

    p.setPen(Qt::NoPen);
    p.setBrush(pal::pink);
    p.drawEllipse(QRectF(7, 37, 10, 5));
    p.drawEllipse(QRectF(47, 37, 10, 5));

    for (double ex : {22.0, 42.0}) {
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(ex, 29), 6.5, 8.5);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::blueDark);
        p.drawEllipse(QPointF(ex, 31), 4.4, 5.6);
        p.setBrush(pal::blue);
        p.drawEllipse(QPointF(ex - 0.3, 30.3), 3.8, 4.8);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(ex - 1.6, 27.6), 1.6, 1.6);
    }

    QPainterPath mouth;
    mouth.moveTo(22, 41);
    mouth.lineTo(42, 41);
    mouth.arcTo(QRectF(22, 31, 20, 20), 0, -180);
    mouth.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(pal::redDark);
    p.drawPath(mouth);
    p.setBrush(pal::tongue);
    p.drawPath(mouth.intersected([] {
        QPainterPath t;
        t.addEllipse(QRectF(26, 44, 12, 8));
        return t;
    }()));
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    p.end();
    return image;
}

} // namespace

QByteArray icoFile(QString* error) {
    return files::ico4({pixel32(), pixel16()}, vga::table(), error);
}

QImage desktop(int size) {
    if (size == 16)
        return pixel16();
    if (size == 32)
        return pixel32();
    return smooth(size);
}

} // namespace icon
