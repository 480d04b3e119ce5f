// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/Timer.h"

#include <QObject>
#include <QTimer>

#include <cstdint>

// A QTimer with the game's semantics: a second enable keeps the phase, a new period on a
// running timer restarts it, a period of 0 never fires (a bare QTimer would fire on every
// idle pass), and a period beyond QTimer's int range saturates instead of wrapping.
//
// A quiet timer does not wake the program at all. Woken again, it ticks when its phase says
// it would have; those ticks come up to a millisecond early, never late. Woken by another
// timer's tick, it still ticks at that very moment if it was due then too, after the other,
// as two timers due together do; woken otherwise, its next tick is one still to come.
class GameTimer : public QObject, public zorbik::Timer {
    Q_OBJECT
public:
    GameTimer(std::uint32_t period, bool enabled, QObject* parent = nullptr);

    void enable() override;
    void disable() override;
    bool isEnabled() const override { return enabled_; }
    void setPeriod(std::uint32_t ms) override;
    std::uint32_t period() const override { return period_; }
    void setQuiet(bool quiet) override;
    bool isQuiet() const { return quiet_; }

    // Whether a tick is on its way: enabled, of a non-zero period, and not quiet.
    bool isArmed() const { return timer_.isActive(); }

    // Whole milliseconds to the next tick of an enabled timer of a non-zero period, quiet or
    // not; -1 otherwise.
    std::int64_t msToNextTick() const;

    // What QTimer is really given; differs from period() only when saturated.
    int effectiveInterval() const;

    // Whole milliseconds, rounded down, from sinceStartNs (the time since the phase began)
    // to the first tick of a timer of periodMs that falls more than afterNs later.
    // afterNs may be negative, down to the start of the phase; the answer is then 0 for a
    // tick already due.
    static std::int64_t msUntilTick(std::int64_t sinceStartNs, std::uint32_t periodMs,
                                    std::int64_t afterNs = 0);
    // When the tick firing now, sinceStartNs into the phase, was due: it may fire late, or
    // up to a millisecond early.
    static std::int64_t dueOfTick(std::int64_t sinceStartNs, std::uint32_t periodMs);

signals:
    void timeout();

private:
    void arm();
    // The next tick is the first of the phase after momentNs (both on the steady clock).
    void scheduleAfter(std::int64_t momentNs, std::int64_t nowNs);
    void fire();

    QTimer timer_;
    std::int64_t phaseStartNs_ = 0; // on the steady clock, when the period last started
    std::uint32_t period_;
    bool enabled_ = false;
    bool quiet_ = false;
    bool followingPhase_ = false; // woken from quiet: each tick is scheduled from phase_
};
