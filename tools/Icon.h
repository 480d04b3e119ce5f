#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>

// The program icon: Zorbik's yellow smiling face with blue eyes and a black outline.
namespace icon {

inline constexpr std::array<int, 6> kDesktopSizes{16, 32, 48, 64, 128, 256};

// zorbik.ico: the 32 x 32 and 16 x 16 pictures in the 16 standard colours.
QByteArray icoFile(QString* error);

// The face drawn for one size, with a transparent surround: pixel art at 16 and 32 (the
// icon's own pictures), smooth drawing from 48 up.
QImage desktop(int size);

} // namespace icon
