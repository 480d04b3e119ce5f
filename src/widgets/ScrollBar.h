// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QScrollBar>

// A scroll bar that takes the keys the way the system's own scroll bars do: Left, Up and
// Page Up lower it, Right, Down and Page Down raise it, Home and End go to the ends. (Qt's
// own inverts the arrows for a scroll bar, so Left would raise a horizontal one.) With the
// focus it shows a focus mark, so the keyboard player sees which bar the keys move.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
