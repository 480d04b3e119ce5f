// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/Hints.h"

#include "widgets/GameLook.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace zorbik::ui {

namespace {

QWidget* widgetOf(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window)
            return top;
    }
    return nullptr;
}

// The control under a point of a window whose hint covers it: its own, or its parent's.
QWidget* hintedAt(QWidget* top, QPoint local) {
    QWidget* widget = top->childAt(local);
    if (!widget)
        widget = top;
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (!widget->toolTip().isEmpty())
            return widget;
    }
    return nullptr;
}

} // namespace

Hints::Hints(zorbik::Timer& wait, zorbik::Timer& stay, QObject* parent)
    : QObject(parent), wait_(wait), stay_(stay) {
    wait_.disable();
    stay_.disable();
    wait_.setPeriod(kHintDelayMs);
    stay_.setPeriod(kHintDurationMs);
    QCoreApplication::instance()->installEventFilter(this);
}

void Hints::waited() {
    wait_.disable();
    if (!under_ || under_->toolTip().isEmpty())
        return;
    shown_ = under_;
    // Qt's own time to hide it is longer than ours; stay says when it goes.
    QToolTip::showText(at_, under_->toolTip(), under_);
    stay_.disable();
    stay_.enable();
}

void Hints::stayed() {
    spent_ = shown_;
    dismiss();
}

void Hints::dismiss() {
    wait_.disable();
    stay_.disable();
    if (shown_) {
        shown_ = nullptr;
        QToolTip::hideText();
    }
}

void Hints::pointerAt(QWidget* hinted, QPoint global) {
    at_ = global;
    if (hinted != under_) {
        under_ = hinted;
        spent_ = nullptr;
        dismiss();
    }
    if (!hinted || hinted == shown_ || hinted == spent_)
        return;
    // Each move starts the rest again.
    wait_.disable();
    wait_.enable();
}

bool Hints::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        return watched->isWidgetType(); // Qt's own timing is not the game's
    case QEvent::MouseMove:
        if (auto* window = qobject_cast<QWindow*>(watched)) {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (move->buttons() != Qt::NoButton)
                break;
            QWidget* top = widgetOf(window);
            pointerAt(top ? hintedAt(top, move->position().toPoint()) : nullptr,
                      move->globalPosition().toPoint());
        }
        break;
    case QEvent::Leave:
        if (watched->isWindowType())
            pointerAt(nullptr, at_);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // Seen on the window and again on the widget it reaches; once is enough, twice harms
        // nothing.
        spent_ = under_;
        dismiss();
        break;
    default:
        break;
    }
    return false;
}
} // namespace zorbik::ui
