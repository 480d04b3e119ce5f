// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "support/VirtualClock.h"

namespace zorbik::test {

VirtualTimer::VirtualTimer(VirtualClock& clock, std::uint32_t period, bool enabled)
    : clock_(clock), period_(period), enabled_(false) {
    // Arming goes through enable(), which returns early once enabled_ is true, so the flag starts
    // false to get due_ set from the clock.
    if (enabled)
        enable();
}

void VirtualTimer::enable() {
    if (enabled_)
        return; // keeps its phase
    enabled_ = true;
    due_ = clock_.now() + period_;
}

// The phase restarts from now: at 1000 ms, setPeriod(200) moves due to 1200. A disabled timer gets
// its due time at enable().
void VirtualTimer::setPeriod(std::uint32_t ms) {
    period_ = ms;
    if (enabled_)
        due_ = clock_.now() + period_;
}

VirtualTimer& VirtualClock::makeTimer(std::uint32_t period, bool enabled) {
    timers_.push_back(std::make_unique<VirtualTimer>(*this, period, enabled));
    return *timers_.back();
}

void VirtualClock::advance(std::uint64_t ms) {
    const std::uint64_t end = now_ + ms;
    // Each pass fires the earliest armed timer due by end; strict < leaves ties to the timer made
    // first. Period 300 from 0, advance(1000): fires at 300, 600, 900.
    for (;;) {
        VirtualTimer* next = nullptr;
        for (auto& timer : timers_) {
            if (timer->armed() && timer->due_ <= end && (!next || timer->due_ < next->due_))
                next = timer.get();
        }
        if (!next)
            break;
        now_ = next->due_;
        // Set before the callback, so one that disables the timer or changes its period wins; a
        // skipped quiet tick still advances.
        next->due_ = now_ + next->period_;
        if (next->quiet_ && next->skipsWhenQuiet)
            continue;
        ++next->fired;
        if (next->onTimeout)
            next->onTimeout();
    }
    now_ = end;
}

TestHost::TestHost(VirtualClock& clock) {
    for (const GameTimerInfo& timer : kGameTimers)
        timers_[index(timer.id)] = &clock.makeTimer(timer.period, timer.enabledAtStart);
}

VirtualTimer& TestHost::vtimer(GameTimerId id) {
    return *timers_[index(id)];
}

void TestHost::endGame(const Sentence& sentence) {
    endings.push_back(sentence.text());
    if (onEndGame)
        onEndGame();
}

void TestHost::showMessage(const Sentence& sentence) {
    messages.push_back(sentence.text());
    if (onShowMessage)
        onShowMessage();
}

int TestHost::random(int bound) {
    randomBounds.push_back(bound);
    // Scripted draws first, then bound - 1 each time.
    if (nextRandom_ < randomScript.size())
        return randomScript[nextRandom_++];
    return bound - 1;
}

} // namespace zorbik::test
