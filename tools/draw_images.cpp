// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// Draws the pet's thirteen pictures, the program icon and the contact sheet. Run by hand after
// changing a drawing; the output is checked in and embedded with the Qt resource system.
//   draw_images [resources-folder] [--sheet contact-sheet.png]

#include "Icon.h"
#include "ImageFiles.h"
#include "Palette.h"
#include "Strips.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

// Prints the message to stderr under the tool's name and returns false, so helpers can end with
// `return fail(...)`; main discards the false through the comma operator and returns 1 instead.
bool fail(const QString& message) {
    std::fprintf(stderr, "draw_images: %s\n", qPrintable(message));
    return false;
}

// Maps the RGB render onto the shared palette, saves it as an 8-bit BMP named after the picture,
// then reloads the file and compares it with the render, so the indexed file must reproduce every
// drawn pixel.
bool writePicture(const Picture& picture, const QImage& rgb, const QString& folder) {
    QString error;
    const QImage indexed = files::toIndexed(rgb, pal::table(), &error);
    if (indexed.isNull())
        return fail(picture.name + QStringLiteral(": ") + error);
    const QString path = folder + QStringLiteral("/") + picture.name + QStringLiteral(".bmp");
    if (!files::save(files::bmp8(indexed), path, &error))
        return fail(error);
    // Read it back the way the game will, to be sure the file says what was drawn.
    const QImage back(path);
    // The reloaded file is converted to RGB32 before comparing, so only a difference in size or
    // pixels fails the check, not the indexed file format.
    if (back.convertToFormat(QImage::Format_RGB32) != rgb)
        return fail(path + QStringLiteral(" does not read back as drawn"));
    return true;
}

// Writes the .ico, a PNG for every desktop size, a 32-bit BMP for the sizes a window uses, and the
// SVG, checking each file as it goes. The first failure stops the rest and returns false.
bool writeIcons(const QString& folder) {
    QString error;
    const QString ico = folder + QStringLiteral("/zorbik.ico");
    const QByteArray bytes = icon::icoFile(&error);
    if (bytes.isEmpty())
        return fail(QStringLiteral("zorbik.ico: ") + error);
    if (!files::save(bytes, ico, &error))
        return fail(error);
    QImageReader reader(ico);
    // The .ico must hold exactly two images and the first must decode; anything else counts as a
    // bad file.
    if (reader.imageCount() != 2 || reader.read().isNull())
        return fail(ico + QStringLiteral(" cannot be read back: ") + reader.errorString());
    for (int size : icon::kDesktopSizes) {
        const QString png = folder + QStringLiteral("/zorbik-%1.png").arg(size);
        if (!icon::desktop(size).save(png))
            return fail(png + QStringLiteral(" cannot be written"));
        // Sizes above kLargestWindowSize get only the PNG.
        if (size > icon::kLargestWindowSize)
            continue;
        // The window's own sizes again, stored so that reading them costs next to nothing:
        // every window of the game is handed them as it is made.
        const QString bmp = folder + QStringLiteral("/zorbik-%1.bmp").arg(size);
        if (!files::save(files::bmp32(icon::desktop(size)), bmp, &error))
            return fail(error);
        // Both sides are converted to ARGB32, so transparency is compared as well as colour.
        if (QImage(bmp).convertToFormat(QImage::Format_ARGB32) !=
            icon::desktop(size).convertToFormat(QImage::Format_ARGB32))
            return fail(bmp + QStringLiteral(" does not read back as drawn"));
    }
    if (!files::save(icon::svgFile(), folder + QStringLiteral("/zorbik.svg"), &error))
        return fail(error);
    return true;
}

// The sheets' background and lettering.
QImage blankSheet(int width, int height) {
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(238, 238, 238));
    return sheet;
}

QFont sheetFont() {
    // A pixel size rather than a point size keeps the lettering inside the 18-pixel label rows
    // whatever the screen's resolution.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// Every desktop size side by side at its own size, and under each of the small ones the same
// pixels enlarged, so the one face can be checked at every size.
QImage iconSheet(const QString& folder) {
    constexpr int kMargin = 12, kZoomed = 96, kLabel = 18;
    // The last entry is taken as the largest, so kDesktopSizes must end with its biggest size or
    // taller icons overflow the top row.
    const int largest = icon::kDesktopSizes.back();
    int width = kMargin;
    for (int size : icon::kDesktopSizes)
        width += std::max(size, kZoomed) + kMargin;
    // Top margin, the row of icons at their own size, a label, a margin, the zoomed row, and a
    // bottom margin.
    const int height = kMargin * 3 + largest + kLabel + kZoomed;
    QImage sheet = blankSheet(width, height);
    QPainter painter(&sheet);
    painter.setFont(sheetFont());
    int x = kMargin;
    for (int size : icon::kDesktopSizes) {
        // Reads back the PNGs that writeIcons saved, so it must run after writeIcons.
        const QImage image(folder + QStringLiteral("/zorbik-%1.png").arg(size));
        // Icons are aligned at the bottom of the largest one, so they all stand on the line above
        // their labels.
        painter.drawImage(QPoint(x, kMargin + largest - size), image);
        painter.drawText(QRect(x, kMargin + largest, std::max(size, kZoomed), kLabel),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1 px").arg(size));
        // Integer division: a 16 px icon gets factor 6 (96 px), a 48 px icon factor 2, and
        // anything over 48 gets factor 1 and no zoomed copy.
        const int factor = kZoomed / size; // whole, so every pixel stays square
        if (factor > 1)
            painter.drawImage(QRect(x, 2 * kMargin + largest, size * factor, size * factor), image);
        x += std::max(size, kZoomed) + kMargin;
    }
    painter.end();
    return sheet;
}

// All strips one under another at twice their size, the idle pictures on top.
QImage contactSheet(const QList<Picture>& list, const QList<QImage>& images) {
    constexpr int kScale = 2, kMargin = 12, kLabel = 18;
    // Room for one six-frame strip at double size: 12*2 + 6*100*2 = 1224 px.
    const int width = kMargin * 2 + 6 * kFrameSize * kScale;
    int height = kMargin;
    for (const QImage& image : images) {
        // Comparing addresses lets the first image count even when it is 100 wide, so the idle
        // pictures are expected to come first, with the first of them supplying their shared row.
        if (image.width() == kFrameSize && &image != &images.first())
            continue; // the idle pictures share one row
        height += kLabel + image.height() * kScale + kMargin;
    }
    QImage sheet = blankSheet(width, height);
    QPainter painter(&sheet);
    painter.setFont(sheetFont());
    int x = kMargin, y = kMargin;
    // Idle pictures advance to the right along one row, and each strip takes a row of its own
    // below.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QImage& image = images[i];
        const bool idle = list[i].frames == 1;
        // The first strip after the idle row moves down past that row, whose height is 200 px.
        if (!idle && x != kMargin) {
            x = kMargin;
            y += kLabel + kFrameSize * kScale + kMargin;
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y, 600, kLabel), Qt::AlignLeft | Qt::AlignVCenter,
                         list[i].name + QStringLiteral(" — ") + list[i].subject);
        painter.drawImage(QRect(x, y + kLabel, image.width() * kScale, image.height() * kScale),
                          image);
        if (idle) {
            // Each idle picture takes 200 px plus 48 px of gap, so the next one starts 248 px
            // further right.
            x += kFrameSize * kScale + 4 * kMargin;
        } else {
            // A strip moves y down by its own doubled height plus its label and a margin.
            y += kLabel + image.height() * kScale + kMargin;
        }
    }
    painter.end();
    return sheet;
}

} // namespace

int main(int argc, char* argv[]) {
    // Defaults to the offscreen platform so the tool runs without a display, while keeping any
    // platform already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication has to exist before QPainter can draw text with fonts.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws Zorbik's pictures (images/*.bmp) and icons (icons/*)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("resources"),
                                 QStringLiteral("Output folder (default: the repository's "
                                                "resources/)."));
    const QCommandLineOption sheetOption(
        QStringLiteral("sheet"),
        QStringLiteral("Where the contact sheet goes (default: docs/contact-sheet.png beside "
                       "the repository's resources, or contact-sheet.png in the output "
                       "folder); the icon sheet, icon-sheet.png, goes beside it."),
        QStringLiteral("file"));
    parser.addOption(sheetOption);
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // ZORBIK_SOURCE_DIR comes in as a compile-time macro, which is why the defaults point into the
    // repository.
    const QString repository = QStringLiteral(ZORBIK_SOURCE_DIR);
    const QString resources =
        args.isEmpty() ? repository + QStringLiteral("/resources") : args.first();
    QString sheetPath = parser.value(sheetOption);
    // With no output folder given, the sheet goes to the repository's docs; otherwise it goes
    // inside the given output folder.
    if (sheetPath.isEmpty())
        sheetPath = args.isEmpty() ? repository + QStringLiteral("/docs/contact-sheet.png")
                                   : resources + QStringLiteral("/contact-sheet.png");

    const QString images = resources + QStringLiteral("/images");
    const QString icons = resources + QStringLiteral("/icons");
    // All three folders are made before drawing anything; mkpath also succeeds when a folder
    // already exists.
    for (const QString& folder : {images, icons, QFileInfo(sheetPath).absolutePath()}) {
        if (!QDir().mkpath(folder))
            return fail(folder + QStringLiteral(" cannot be created")), 1;
    }

    const QList<Picture> list = pictures();
    QList<QImage> drawn;
    // drawn stays in the same order as list, because contactSheet pairs the two by index. The
    // first picture that fails to write stops the run.
    for (const Picture& picture : list) {
        drawn.append(render(picture));
        if (!writePicture(picture, drawn.last(), images))
            return 1;
    }
    if (!writeIcons(icons))
        return 1;
    if (!contactSheet(list, drawn).save(sheetPath))
        return fail(sheetPath + QStringLiteral(" cannot be written")), 1;
    const QString iconSheetPath =
        QFileInfo(sheetPath).absolutePath() + QStringLiteral("/icon-sheet.png");
    // The icon sheet is built from the icon files just written.
    if (!iconSheet(icons).save(iconSheetPath))
        return fail(iconSheetPath + QStringLiteral(" cannot be written")), 1;
    // qsizetype is cast so that it matches %lld on every platform.
    std::printf("wrote %lld pictures to %s, icons to %s, sheets %s and %s\n",
                static_cast<long long>(list.size()), qPrintable(images), qPrintable(icons),
                qPrintable(sheetPath), qPrintable(iconSheetPath));
    return 0;
}
