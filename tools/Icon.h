// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>

// The program icon: Zorbik's yellow smiling face with blue eyes and a black outline.
namespace icon {

// Every size of the desktop's hicolor theme.
inline constexpr std::array<int, 8> kDesktopSizes{16, 22, 24, 32, 48, 64, 128, 256};
// The sizes up to this one are also the windows' own (icons/zorbik-<size>.bmp).
inline constexpr int kLargestWindowSize = 64;

// zorbik.ico, the program icon: 32 x 32 and 16 x 16 pixel art in the 16 standard colours.
QByteArray icoFile(QString* error);

// The face in smooth lines, drawn for one size, with a transparent surround.
QImage desktop(int size);

// The same face as a scalable picture, for the theme's scalable size.
QByteArray svgFile();

} // namespace icon
