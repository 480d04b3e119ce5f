// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/HiddenWindows.h"

#include <QBackingStore>
#include <QEvent>
#include <QWidget>

namespace zorbik::ui {

namespace {

class FreeOnHide : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt's own hide, not the window system's: a minimised window is still drawn to.
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            auto* window = static_cast<QWidget*>(watched);
            if (QBackingStore* store = window->backingStore())
                store->resize(QSize(1, 1));
        }
        return false;
    }
};

} // namespace

void freeBackingStoreWhenHidden(QWidget* window) {
    window->installEventFilter(new FreeOnHide(window));
}

} // namespace zorbik::ui
