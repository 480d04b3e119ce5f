// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "clock/GameTimer.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr std::int64_t kMaxInterval = std::numeric_limits<int>::max();

// A tick scheduled from the phase may come this much early; it stands for the tick due then.
constexpr std::int64_t kEarlyNs = kNsPerMs;

std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The tick a thread's event loop is handling now, kept beside that thread's event dispatcher.
// Two timers due at the same moment tick one after the other, so one woken by the first's
// handler still has its tick of that moment to come. The moment counts only until the loop
// runs again, in a box the handler opened or on the loop's next pass: had the woken timer
// never slept, its tick of that moment would have come in that pass.
class TickInHand : public QObject {
    Q_OBJECT
public:
    // The record of the thread's loop, made the first time it is asked for; null without one.
    static TickInHand* of(QThread* thread) {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread);
        if (!dispatcher)
            return nullptr;
        auto* found = dispatcher->findChild<TickInHand*>(QString(), Qt::FindDirectChildrenOnly);
        return found ? found : new TickInHand(dispatcher);
    }

    // When the tick being handled was due, on the steady clock, or -1 outside any.
    std::int64_t dueNs = -1;

private:
    explicit TickInHand(QAbstractEventDispatcher* dispatcher) : QObject(dispatcher) {
        const auto loopRuns = [this] { dueNs = -1; };
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, loopRuns);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, loopRuns);
    }
};

} // namespace

GameTimer::GameTimer(std::uint32_t period, bool enabled, QObject* parent)
    : QObject(parent), period_(period) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &GameTimer::fire);
    if (enabled)
        enable();
}

int GameTimer::effectiveInterval() const {
    return static_cast<int>(std::min<std::int64_t>(period_, kMaxInterval));
}

std::int64_t GameTimer::msUntilTick(std::int64_t sinceStartNs, std::uint32_t periodMs,
                                    std::int64_t afterNs) {
    const std::int64_t period = std::int64_t(periodMs) * kNsPerMs;
    // A moment before the phase began comes before its first tick too.
    const std::int64_t after = std::max<std::int64_t>(sinceStartNs + afterNs, -1);
    const std::int64_t tick = (after / period + 1) * period;
    return std::max<std::int64_t>(tick - sinceStartNs, 0) / kNsPerMs;
}

std::int64_t GameTimer::dueOfTick(std::int64_t sinceStartNs, std::uint32_t periodMs) {
    const std::int64_t period = std::int64_t(periodMs) * kNsPerMs;
    return std::max<std::int64_t>((sinceStartNs + kEarlyNs) / period, 1) * period;
}

void GameTimer::enable() {
    if (enabled_)
        return;
    enabled_ = true;
    arm();
}

void GameTimer::disable() {
    enabled_ = false;
    timer_.stop();
}

void GameTimer::setPeriod(std::uint32_t ms) {
    period_ = ms;
    if (enabled_)
        arm();
}

void GameTimer::setQuiet(bool quiet) {
    if (quiet == quiet_)
        return;
    quiet_ = quiet;
    if (!enabled_ || period_ == 0)
        return;
    if (quiet) {
        timer_.stop();
        return;
    }
    followingPhase_ = true;
    // Woken by another timer's tick: our tick of that same moment, or just after it, is
    // still to come, as it would be had this timer never slept.
    const TickInHand* inHand = TickInHand::of(thread());
    const std::int64_t byTickDueNs = inHand ? inHand->dueNs : -1;
    const std::int64_t now = steadyNs();
    scheduleAfter(byTickDueNs >= 0 ? byTickDueNs - 1 : now, now);
}

void GameTimer::arm() {
    phaseStartNs_ = steadyNs();
    followingPhase_ = false;
    if (period_ == 0 || quiet_) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(false);
    timer_.start(effectiveInterval());
}

std::int64_t GameTimer::msToNextTick() const {
    if (!enabled_ || period_ == 0)
        return -1;
    return msUntilTick(steadyNs() - phaseStartNs_, period_);
}

void GameTimer::scheduleAfter(std::int64_t momentNs, std::int64_t nowNs) {
    const std::int64_t ms = msUntilTick(nowNs - phaseStartNs_, period_, momentNs - nowNs);
    timer_.setSingleShot(true);
    timer_.start(static_cast<int>(std::min(ms, kMaxInterval)));
}

void GameTimer::fire() {
    TickInHand* inHand = TickInHand::of(thread());
    if (inHand)
        inHand->dueNs = phaseStartNs_ + dueOfTick(steadyNs() - phaseStartNs_, period_);
    emit timeout();
    // Done with this tick. Any tick around it is done with too: a loop ran for this one.
    if (inHand)
        inHand->dueNs = -1;
    // Still following the phase, and nothing in the handler stopped or restarted the timer.
    if (followingPhase_ && enabled_ && !quiet_ && !timer_.isActive()) {
        const std::int64_t now = steadyNs();
        scheduleAfter(now + kEarlyNs, now);
    }
}

#include "GameTimer.moc"
