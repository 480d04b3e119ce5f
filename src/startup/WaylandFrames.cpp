// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "startup/WaylandFrames.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zorbik::platform {

namespace {

constexpr Qt::WindowStates kFilling = Qt::WindowMaximized | Qt::WindowFullScreen;

// The widget keeps its fixed size. Where Qt draws the window's frame, with a maximise button
// it will not leave out, its Wayland window is let take any size, so that a maximised state
// can be honoured for the moment it lasts. Elsewhere the compositor is told the fixed size as
// both the least and the most, which makes sway float the window as i3 does and KWin offer
// no maximise.
void fitWindowMaximum(QWidget* widget) {
    QWindow* window = widget->windowHandle();
    if (!window)
        return;
    const QSize most = window->frameMargins().top() > 0 ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                                                        : widget->maximumSize();
    if (window->maximumSize() != most)
        window->setMaximumSize(most);
}

class NormalWindows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow())
            return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
            // After the widget's own handling, which may fix its size again (a message box
            // does so as it is shown).
            QTimer::singleShot(0, widget, [widget = QPointer<QWidget>(widget)] {
                if (widget)
                    fitWindowMaximum(widget);
            });
            break;
        case QEvent::WindowStateChange:
            if (widget->windowState() & kFilling) {
                QTimer::singleShot(0, widget, [widget = QPointer<QWidget>(widget)] {
                    if (widget)
                        widget->setWindowState(widget->windowState() & ~kFilling);
                });
            }
            break;
        case QEvent::Resize: {
            fitWindowMaximum(widget);
            // Dragged by its edge: a window being resized may stay smaller than offered.
            const QSize most = widget->maximumSize();
            if (!(widget->windowState() & kFilling) &&
                (widget->width() > most.width() || widget->height() > most.height())) {
                QTimer::singleShot(0, widget, [widget = QPointer<QWidget>(widget)] {
                    if (widget && !(widget->windowState() & kFilling))
                        widget->resize(widget->size().boundedTo(widget->maximumSize()));
                });
            }
            break;
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

void keepWindowsNormalOnWayland(QApplication& app) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    app.installEventFilter(new NormalWindows(&app));
}

} // namespace zorbik::platform
