#include "GameTimer.h"

#include <algorithm>
#include <limits>

GameTimer::GameTimer(std::uint32_t period, bool enabled, QObject* parent)
    : QObject(parent), period_(period) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &GameTimer::timeout);
    if (enabled)
        enable();
}

int GameTimer::effectiveInterval() const {
    constexpr std::uint32_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(period_, kMax));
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

void GameTimer::arm() {
    if (period_ == 0)
        timer_.stop();
    else
        timer_.start(effectiveInterval());
}
