// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

class QWidget;

namespace zorbik::ui {

// What the game's popup menus add for the keys and a screen reader: Right on a grey item
// that would open a submenu stays where it is; Left out of a submenu puts the reader back on
// the item that opened it, as the highlight goes back there; and an item that opens a
// submenu reads as one that expands. Covers every menu of window.
void readMenusAloud(QWidget* window);

} // namespace zorbik::ui
