// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QMargins>

class QWidget;

namespace zorbik::ui {

// On native Wayland, where the compositor leaves a window's frame to the client (Weston,
// mutter), Qt 6.4 draws one with minimise and maximise on every window whatever its flags or
// size hints. A box or dialog there gets the game's own frame instead, drawn inside the
// window: the game's icon, the whole title and a close box, the window dragged by its title.
// Where the compositor frames windows itself (KWin, sway) or off Wayland, nothing changes.

// Whether a window over parent (any of the game's framed windows if none) should have it.
bool wantsOwnFrame(const QWidget* parent);

inline constexpr QMargins kOwnFrame{3, 30, 3, 3};

// Before the window is first shown. A window laid out by a layout keeps its layout inside the
// frame; one whose controls sit at fixed places (a fixed size) grows by the frame, its
// controls moved in by it.
void giveOwnFrame(QWidget* window);

} // namespace zorbik::ui
