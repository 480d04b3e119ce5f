/*
 * Wraps a QTimer for the game's Timer interface. Enable and setPeriod go through arm, which
 * restarts the phase clock and starts a repeating precise timer, or stops it when the period is 0
 * or the timer is quiet. Leaving quiet switches to single shots worked out from that phase, and
 * fire books the next one after each timeout, so ticks stay on multiples of the period counted
 * from the last arm.
 */
#include "GameTimer.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
// Periods above this, such as 3,000,000,000 ms, reach QTimer as 2,147,483,647.
constexpr std::int64_t kMaxInterval = std::numeric_limits<int>::max();

// A tick scheduled from the phase may come this much early; it stands for the tick due then.
constexpr std::int64_t kEarlyNs = kNsPerMs;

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
    // periodMs must not be 0. Example: 2.5 s into the phase with a 1000 ms period gives tick 3 s,
    // so 500 ms. A tick that fires 0.5 ms early, at 2.9995 s, gets afterNs of 1 ms, which lands on
    // 4 s instead of booking 3 s twice.
    const std::int64_t tick = ((sinceStartNs + afterNs) / period + 1) * period;
    return (tick - sinceStartNs) / kNsPerMs;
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
    } else {
        // The next tick is the first multiple of the period after now, so the rhythm matches the
        // time before quiet.
        followingPhase_ = true;
        scheduleFromPhase(0);
    }
}

void GameTimer::arm() {
    phase_.start();
    followingPhase_ = false;
    if (period_ == 0 || quiet_) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(false);
    timer_.start(effectiveInterval());
}

void GameTimer::scheduleFromPhase(std::int64_t afterNs) {
    const std::int64_t ms = msUntilTick(phase_.nsecsElapsed(), period_, afterNs);
    timer_.setSingleShot(true);
    timer_.start(static_cast<int>(std::min(ms, kMaxInterval)));
}

void GameTimer::fire() {
    emit timeout();
    // Still following the phase, and nothing in the handler stopped or restarted the timer.
    if (followingPhase_ && enabled_ && !quiet_ && !timer_.isActive())
        scheduleFromPhase(kEarlyNs);
}
