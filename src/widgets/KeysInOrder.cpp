// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/KeysInOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace zorbik::ui {

namespace {

// The window's own filter runs after the application's, the accessibility bridge's among
// them: a key it sees arriving is one the bridge did not hold.
class WindowWatch : public QObject {
public:
    WindowWatch(std::function<void(QWindow*)> shown, QObject* parent)
        : QObject(parent), shown_(std::move(shown)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWindowType())
            shown_(static_cast<QWindow*>(watched));
        return false;
    }

private:
    std::function<void(QWindow*)> shown_;
};

bool isKey(const QEvent* event) {
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

} // namespace

KeysInOrder::KeysInOrder(QWidget* home, std::function<void()> toggleMenuBar)
    : QObject(home), windows_(new WindowWatch(
                         [this](QWindow* window) { window->installEventFilter(this); }, this)),
      home_(home), toggleMenuBar_(std::move(toggleMenuBar)) {
    setObjectName(QStringLiteral("KeysInOrder"));
}

QWindow* KeysInOrder::keyWindow() const {
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->windowHandle();
    return home_ && home_->isVisible() ? home_->windowHandle() : nullptr;
}

bool KeysInOrder::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWindowType())
        return false;
    if (event->type() == QEvent::ShortcutOverride && event->spontaneous()) {
        // Not a shortcut yet: delivered as a key, it is tried for one then, in its turn.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress)
        altAlone_ = false;
    if (!isKey(event))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QWindow* now = keyWindow();
    if (now && (now != watched || event->spontaneous())) {
        // Sent on rather than passed: only a key sent by the program is tried for its
        // shortcuts on its way to the control.
        QCoreApplication::sendEvent(now, key);
        return true;
    }
    return loneAlt(key);
}

// Qt's own menu bar watches for a lone Alt as it arrives, and forgets it at the next key to
// arrive, which under a screen reader may be one typed after the Alt's release.
bool KeysInOrder::loneAlt(QKeyEvent* key) {
    const bool overHome = home_ && !QApplication::activePopupWidget() &&
                          !QApplication::activeModalWidget() &&
                          keyWindow() == home_->windowHandle();
    if (key->key() != Qt::Key_Alt || !overHome) {
        if (key->type() == QEvent::KeyPress)
            altAlone_ = false;
        return false;
    }
    if (key->type() == QEvent::KeyPress) {
        altAlone_ = !key->isAutoRepeat() || altAlone_;
    } else if (altAlone_ && !key->isAutoRepeat()) {
        altAlone_ = false;
        toggleMenuBar_();
    }
    return true;
}

} // namespace zorbik::ui
