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

// The widget keeps its fixed size; its Wayland window is let take any size, so that a
// maximised state can be honoured for the moment it lasts.
void letWindowGrow(QWidget* widget) {
    QWindow* window = widget->windowHandle();
    const QSize any(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (window && window->maximumSize() != any)
        window->setMaximumSize(any);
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
                    letWindowGrow(widget);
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
            letWindowGrow(widget);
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
