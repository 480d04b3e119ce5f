// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <QString>

// The main window's menu bar. The game greys and lights "Обучать" on its own timers, while the
// player may be walking the bar by keys or have a menu open from it.
//
// Qt's bar lays itself out again on every change to one of its items, and that forgets which
// item is current while it stays in keyboard mode: the highlight goes, and every key but Esc
// does nothing, as nothing is current to move from. A change that cannot move or resize an
// item (greying one, lighting it) is only drawn here, so the current item, the keyboard mode
// and an open menu stay as they were.
//
// Qt also tells a screen reader of the current item only when it is enabled, so a grey item
// on the bar was silent, and draws it afresh only then, so it stayed unlit; this tells of it
// and draws it as any other. And when the bar and its menus are
// left (a command chosen, Esc), it tells that the window has the focus again: the window has
// no control to take it, so the reader stayed on the item last read.
class GameMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit GameMenuBar(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    // What decides an item's place and size on the bar.
    static QString layoutOf(const QAction* item);
    void followCurrent();
    // Once nothing of the bar is open any more and no box is up.
    void focusBackSoon();

    QHash<const QAction*, QString> laidOut_;
    QPointer<QAction> current_;
};
