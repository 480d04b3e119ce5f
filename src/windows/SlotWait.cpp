// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/SlotWait.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

SlotWait::SlotWait(std::function<bool()> goOn) : goOn_(std::move(goOn)) {
    timer_.start();
}

SlotWait::~SlotWait() {
    if (busyPointer_)
        QGuiApplication::restoreOverrideCursor();
}

bool SlotWait::sleepMs(int ms) {
    if (!goOn_())
        return false;
    // Only once there is a wait: a turn taken at once shows nothing.
    if (!busyPointer_) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        busyPointer_ = true;
    }
    // Our own end of the wait says 1; a quit of the game's loop ends this one with another
    // code, or at once when it came before.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, [&loop] { loop.exit(1); });
    return loop.exec(QEventLoop::ExcludeUserInputEvents) == 1 && goOn_();
}
