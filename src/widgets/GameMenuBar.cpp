// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/GameMenuBar.h"

#include <QAccessible>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QMenu>
#include <QTimer>

GameMenuBar::GameMenuBar(QWidget* parent) : QMenuBar(parent) {}

QString GameMenuBar::layoutOf(const QAction* item) {
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(item->text())
        .arg(item->icon().cacheKey())
        .arg(item->isVisible())
        .arg(item->isSeparator())
        .arg(item->font().toString());
}

void GameMenuBar::actionEvent(QActionEvent* event) {
    QAction* item = event->action();
    switch (event->type()) {
    case QEvent::ActionChanged:
        // A native bar (a desktop's global menu) is told of every change by Qt's own handler.
        if (!isNativeMenuBar() && laidOut_.value(item) == layoutOf(item)) {
            update(actionGeometry(item));
            return;
        }
        laidOut_.insert(item, layoutOf(item));
        break;
    case QEvent::ActionAdded:
        laidOut_.insert(item, layoutOf(item));
        if (QMenu* menu = item->menu())
            connect(menu, &QMenu::aboutToHide, this, &GameMenuBar::focusBackSoon,
                    Qt::UniqueConnection);
        break;
    case QEvent::ActionRemoved:
        laidOut_.remove(item);
        break;
    default:
        break;
    }
    QMenuBar::actionEvent(event);
}

bool GameMenuBar::event(QEvent* event) {
    const bool handled = QMenuBar::event(event);
    followCurrent();
    return handled;
}

// Qt says an enabled item when it becomes current (on its hovered signal); a grey one is
// said here, with the same event. Nor does Qt draw a grey item again when it becomes current,
// so it would stay unlit until its look changed for some other reason.
void GameMenuBar::followCurrent() {
    QAction* now = activeAction();
    if (now == current_)
        return;
    const bool left = current_ && !now;
    // The items' letters show while an item is current, on every item at once.
    if (!current_ != !now)
        update();
    current_ = now;
    if (now && !now->isEnabled())
        update(actionGeometry(now));
    if (left)
        focusBackSoon();
    if (!now || now->isEnabled() || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(static_cast<int>(actions().indexOf(now)));
    QAccessible::updateAccessibility(&focus);
}

void GameMenuBar::focusBackSoon() {
    // Later: a menu closing may open another, and a command chosen runs after its menu hides.
    QTimer::singleShot(0, this, [this] {
        QWidget* home = window();
        if (activeAction() || QApplication::activePopupWidget() ||
            QApplication::activeModalWidget() || !home->isActiveWindow() ||
            !QAccessible::isActive())
            return;
        QAccessibleEvent focus(home, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    });
}
