// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/Timer.h"

#include <functional>

// Some timers only keep the screen up to date, and nobody needs that while nothing of it can
// be seen: the blink sleeps while the window cannot be seen (minimised or hidden), the clock
// while it cannot (the window is not seen, or the player switched the clock off). Both keep
// their phase. The clock, seen again, shows the time of that moment at once.
class OutOfSight {
public:
    // showTime puts the current time on the clock (and re-arms it for the next second).
    OutOfSight(zorbik::Timer& blink, zorbik::Timer& clock, std::function<void()> showTime);

    void follow(bool windowSeen, bool clockSeen);

private:
    zorbik::Timer& blink_;
    zorbik::Timer& clock_;
    std::function<void()> showTime_;
    bool clockSeen_ = true;
};
