// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "core/SpeedStep.h"

#include <initializer_list>
#include <limits>

namespace zorbik {

namespace {

// Doubling stops at the longest period a timer can hold; wrapping round would turn a slow
// game into a frantic one.
std::uint32_t stepped(std::uint32_t period, bool doubleSpeed) {
    constexpr std::uint32_t kLongest = std::numeric_limits<std::uint32_t>::max();
    if (doubleSpeed)
        return period / 2;
    return period > kLongest / 2 ? kLongest : period * 2;
}

} // namespace

void applySpeedStep(Timer& timer4, Timer& timer5, Timer& timer8, bool doubleSpeed) {
    for (Timer* timer : {&timer4, &timer5, &timer8})
        timer->setPeriod(stepped(timer->period(), doubleSpeed));
}

} // namespace zorbik
