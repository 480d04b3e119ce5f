// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;
class QWindow;

namespace zorbik::ui {

// Keys mean what was typed, however fast: each goes where the keys go when it is delivered,
// after the keys typed before it.
//
// While a screen reader listens, Qt's accessibility bridge holds every key until the reader
// has seen it, then posts it to the window it first came to. In a burst that broke the order
// three ways: a shortcut (a menu bar's Alt+letter, the lone Alt) ran as its key arrived,
// ahead of the keys still held; a held key went to the window it had come to even once an
// earlier key had closed it, so a hidden menu took Down and Return and chose what was no
// longer on screen; and keys that reached a box as it closed went with it.
//
// So on every window of the game: a key's shortcuts are tried when the key is delivered, not
// as it arrives; a key for a window that no longer has the keys goes to the one that has them
// now, or to home when none has (a box has just closed and the desktop has not yet handed
// the keys back); and a lone Alt, pressed and released with nothing between, calls
// toggleMenuBar in its place among the keys. Watches the whole application once made.
class KeysInOrder : public QObject {
    Q_OBJECT
public:
    KeysInOrder(QWidget* home, std::function<void()> toggleMenuBar);

    // The window the keys go to now.
    QWindow* keyWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the key when it is a lone Alt's, over the main window with nothing open.
    bool loneAlt(QKeyEvent* key);

    QObject* const windows_; // puts this on each window as it shows
    QPointer<QWidget> home_;
    std::function<void()> toggleMenuBar_;
    bool altAlone_ = false;
};

} // namespace zorbik::ui
