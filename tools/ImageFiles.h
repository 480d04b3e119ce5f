// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The file formats the game's resources are kept in, written byte by byte so that the
// stored files are exactly what is asked for (QImage's own writers pick the bit depth).
namespace files {

// Maps every pixel of rgb to its entry in palette; a colour outside it is an error naming
// the first stray pixel.
QImage toIndexed(const QImage& rgb, const QList<QRgb>& palette, QString* error);

// Uncompressed 8-bit palettised BMP (BI_RGB), bottom-up.
QByteArray bmp8(const QImage& indexed);

// Uncompressed 32-bit BMP with an alpha channel (BITMAPV4HEADER, BI_BITFIELDS), bottom-up:
// read back pixel for pixel by Qt's own reader, with no decompression on the way.
QByteArray bmp32(const QImage& image);

// A Windows icon of 16-colour (4-bit) images with a transparency mask, from ARGB images whose
// opaque pixels all come from palette (16 colours) and whose other pixels are see-through.
QByteArray ico4(const QList<QImage>& images, const QList<QRgb>& palette, QString* error);

bool save(const QByteArray& bytes, const QString& path, QString* error);

} // namespace files
