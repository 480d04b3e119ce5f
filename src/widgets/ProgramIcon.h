// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QIcon>

namespace zorbik::ui {

// The program's icon in the sizes drawn for windows (icons/zorbik-<size>.bmp, up to 64 px;
// the larger PNGs are for the desktop's icon theme), shared by every window of the game. The
// window manager is handed every size as each window is made. A size is read only when
// something first asks for it, and then kept; a size between two drawings is smoothed down from the
// next larger one.
const QIcon& programIcon();

} // namespace zorbik::ui
