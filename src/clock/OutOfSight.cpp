// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "clock/OutOfSight.h"

#include <utility>

OutOfSight::OutOfSight(zorbik::Timer& blink, zorbik::Timer& clock, std::function<void()> showTime)
    : blink_(blink), clock_(clock), showTime_(std::move(showTime)) {}

void OutOfSight::follow(bool windowSeen, bool clockSeen) {
    blink_.setQuiet(!windowSeen);
    if (clockSeen == clockSeen_)
        return;
    clockSeen_ = clockSeen;
    clock_.setQuiet(!clockSeen);
    if (clockSeen)
        showTime_(); // the time it stopped at would be wrong
}
