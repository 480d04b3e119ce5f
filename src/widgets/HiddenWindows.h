// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

class QWidget;

namespace zorbik::ui {

// A window kept for its next showing (a dialog, a menu) keeps, once hidden, a backing store
// the size of the whole window that nothing is drawn in. This gives it back each time the
// window is hidden; shown again, Qt finds it the wrong size and paints the window anew.
void freeBackingStoreWhenHidden(QWidget* window);

} // namespace zorbik::ui
