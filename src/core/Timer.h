// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <cstdint>

namespace zorbik {

// A periodic event as the game sees it. Enabling an enabled timer keeps its phase;
// a new period on an enabled timer restarts the countdown; a period of 0 never fires.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual bool isEnabled() const = 0;
    virtual void setPeriod(std::uint32_t ms) = 0;
    virtual std::uint32_t period() const = 0;

    // A promise that, until it is woken again, the timer's ticks would change nothing. It may
    // then skip them, staying enabled and keeping its phase, so that a program at rest sleeps.
    // Ignoring the promise is always correct.
    virtual void setQuiet(bool /*quiet*/) {}

    void setEnabled(bool on) {
        if (on)
            enable();
        else
            disable();
    }
};

} // namespace zorbik
