// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "ImageFiles.h"

#include <QHash>
#include <QSaveFile>

namespace files {

namespace {

// Writes v as two bytes, low byte first. Every multi-byte field in the BMP and ICO headers below
// goes out this way.
void put16(QByteArray& out, quint16 v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>(v >> 8));
}

// Four bytes from the lowest up, so 0x12345678 goes out as 78 56 34 12.
void put32(QByteArray& out, quint32 v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((v >> shift) & 0xff));
}

// BMP rows are padded to whole 32-bit words. At 4 bits a row 17 wide is 68 bits, so (68 + 31) / 32
// gives 3 words, or 12 bytes; at 1 bit the same row needs 1 word, or 4 bytes.
int rowBytes(int width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

// BITMAPINFOHEADER, 40 bytes.
void infoHeader(QByteArray& out, int width, int height, int bits, quint32 imageSize,
                quint32 colours) {
    // The header's own size comes first, and readers tell the header kind by it.
    put32(out, 40);
    put32(out, static_cast<quint32>(width));
    put32(out, static_cast<quint32>(height));
    put16(out, 1);
    put16(out, static_cast<quint16>(bits));
    put32(out, 0); // BI_RGB
    put32(out, imageSize);
    put32(out, 3780); // 96 dpi
    put32(out, 3780);
    // The number of colour-table entries that follow; the next field, important colours, stays 0.
    put32(out, colours);
    put32(out, 0);
}

// Writes exactly entries quads of B, G, R, 0, so the table always matches the count the header
// gave. Positions past the end of table are filled with black.
void colourTable(QByteArray& out, const QList<QRgb>& table, int entries) {
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
}

} // namespace

// Alpha is forced to 0xff on both the palette keys and the pixels, so only RGB decides a match and
// a half-transparent pixel takes its opaque colour's index. If the palette repeats a colour,
// insert keeps the later index. error is written only when a colour is missing, and the result is
// then a null image for the caller to test.
QImage toIndexed(const QImage& rgb, const QList<QRgb>& palette, QString* error) {
    QHash<QRgb, int> lookup;
    for (int i = 0; i < palette.size(); ++i)
        lookup.insert(palette[i] | 0xff000000u, i);
    // The colour table is the palette itself, so index i in out stands for palette[i].
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y) | 0xff000000u;
            const auto found = lookup.constFind(c);
            if (found == lookup.constEnd()) {
                *error = QStringLiteral("colour %1,%2,%3 at %4,%5 is not in the palette")
                             .arg(qRed(c))
                             .arg(qGreen(c))
                             .arg(qBlue(c))
                             .arg(x)
                             .arg(y);
                return {};
            }
            out.setPixel(x, y, static_cast<uint>(*found));
        }
    }
    return out;
}

// The layout is a 14-byte file header, the 40-byte info header, 4 bytes per colour, then the rows.
// For 100 x 100 with 30 colours, the stride is 100, pixels start at 14 + 40 + 120 = 174 and the
// file is 10174 bytes.
QByteArray bmp8(const QImage& indexed) {
    const int stride = rowBytes(indexed.width(), 8);
    const auto colours = static_cast<int>(indexed.colorCount());
    const auto imageSize = static_cast<quint32>(stride * indexed.height());
    const auto offset = static_cast<quint32>(14 + 40 + 4 * colours);

    QByteArray out;
    out.append("BM");
    put32(out, offset + imageSize);
    put32(out, 0);
    put32(out, offset);
    infoHeader(out, indexed.width(), indexed.height(), 8, imageSize, static_cast<quint32>(colours));
    colourTable(out, indexed.colorTable(), colours);
    for (int y = indexed.height() - 1; y >= 0; --y) {
        // Copies only width bytes of each scanline, then zero-pads to the BMP stride. Rows are
        // written bottom-up, as a positive height requires.
        QByteArray row(reinterpret_cast<const char*>(indexed.constScanLine(y)), indexed.width());
        row.resize(stride, '\0');
        out.append(row);
    }
    return out;
}

// Converting to ARGB32 first lets every pixel be read as one 32-bit value whatever the source
// format. With no colour table, the pixels start straight after the 14 + 108 header bytes.
QByteArray bmp32(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    constexpr quint32 kHeader = 108; // BITMAPV4HEADER
    const auto imageSize = static_cast<quint32>(4 * argb.width() * argb.height());
    const quint32 offset = 14 + kHeader;

    QByteArray out;
    out.append("BM");
    put32(out, offset + imageSize);
    put32(out, 0);
    put32(out, offset);
    put32(out, kHeader);
    put32(out, static_cast<quint32>(argb.width()));
    put32(out, static_cast<quint32>(argb.height()));
    put16(out, 1);
    put16(out, 32);
    put32(out, 3); // BI_BITFIELDS
    put32(out, imageSize);
    put32(out, 3780); // 96 dpi
    put32(out, 3780);
    put32(out, 0);
    // Colours used and important are 0. The four channel masks that follow (red, green, blue,
    // alpha) match where ARGB32 keeps each channel in a pixel value.
    put32(out, 0);
    for (quint32 mask : {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u})
        put32(out, mask);
    put32(out, 0x73524742);                // LCS_sRGB
    out.append(QByteArray(36 + 12, '\0')); // end points and gamma, unused for sRGB
    // ARGB32 is stored as B, G, R, A bytes on a little-endian machine: as the masks say.
    for (int y = argb.height() - 1; y >= 0; --y) {
        // put32 writes each pixel value low byte first, so the bytes are B, G, R, A whatever the
        // machine.
        for (int x = 0; x < argb.width(); ++x)
            put32(out, argb.pixel(x, y));
    }
    return out;
}

// Each image becomes one icon entry: an info header, a 16-entry table, 4-bit colour rows, then a
// 1-bit mask, both bottom-up. Only alpha 0 counts as see-through; other alpha is treated as
// opaque. palette.first() needs a non-empty palette. The first image with a stray colour stops the
// whole file and returns an empty array.
QByteArray ico4(const QList<QImage>& images, const QList<QRgb>& palette, QString* error) {
    QList<QByteArray> parts;
    for (const QImage& source : images) {
        const QImage image = source.convertToFormat(QImage::Format_ARGB32);
        QImage opaque = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 0)
                    opaque.setPixel(x, y, palette.first()); // see-through pixels are black
        // The packing below keeps 4 bits per index, so the palette is expected to hold the 16
        // colours the header promises.
        const QImage indexed = toIndexed(opaque, palette, error);
        if (indexed.isNull())
            return {};
        const int w = image.width(), h = image.height();
        const int xorStride = rowBytes(w, 4), andStride = rowBytes(w, 1);
        QByteArray part;
        // The height field is 2 * h because icon bitmaps count the mask rows together with the
        // colour rows. The size covers both blocks.
        infoHeader(part, w, 2 * h, 4, static_cast<quint32>((xorStride + andStride) * h), 16);
        colourTable(part, palette, 16);
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row(xorStride, '\0');
            for (int x = 0; x < w; ++x) {
                const int index = indexed.pixelIndex(x, y);
                // Two pixels share a byte, with even x in the high nibble: x 4 with index 3 and x
                // 5 with index 10 give row[2] = 0x3A.
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
            }
            part.append(row);
        }
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row(andStride, '\0');
            for (int x = 0; x < w; ++x) {
                // A set bit marks a see-through pixel. Bits fill from the most significant, so x 9
                // sets 0x40 in row[1].
                if (qAlpha(image.pixel(x, y)) == 0)
                    row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
            part.append(row);
        }
        parts.append(part);
    }

    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, static_cast<quint16>(images.size()));
    // The 6-byte header is followed by one 16-byte directory entry per image, so the first image
    // starts at 6 + 16n (38 for two images). Each later image starts where the previous one ended.
    auto offset = static_cast<quint32>(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // The directory has one byte for width and height, and 256 is stored as 0, which & 0xff
        // yields.
        out.append(static_cast<char>(images[i].width() & 0xff)); // 256 would be 0
        out.append(static_cast<char>(images[i].height() & 0xff));
        // Colour count 16 and a reserved 0, then 1 plane and 4 bits per pixel.
        out.append(static_cast<char>(16));
        out.append('\0');
        put16(out, 1);
        put16(out, 4);
        put32(out, static_cast<quint32>(parts[i].size()));
        put32(out, offset);
        offset += static_cast<quint32>(parts[i].size());
    }
    for (const QByteArray& part : parts)
        out.append(part);
    return out;
}

// QSaveFile replaces path only on commit, so a failed open, short write or commit leaves any
// existing file untouched. It returns false with error holding the path and Qt's message.
bool save(const QByteArray& bytes, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace files
