// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/Host.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorbik::test {

class VirtualClock;

// A timer on virtual time, with the game's semantics.
class VirtualTimer : public Timer {
public:
    VirtualTimer(VirtualClock& clock, std::uint32_t period, bool enabled);

    void enable() override;
    void disable() override { enabled_ = false; }
    bool isEnabled() const override { return enabled_; }
    void setPeriod(std::uint32_t ms) override;
    std::uint32_t period() const override { return period_; }
    void setQuiet(bool quiet) override { quiet_ = quiet; }
    bool isQuiet() const { return quiet_; }

    // Virtual time of the next firing; meaningless when disabled or of period 0.
    std::uint64_t due() const { return due_; }
    bool armed() const { return enabled_ && period_ != 0; }

    std::function<void()> onTimeout;
    // Ticks that ran onTimeout; a quiet timer's skipped ticks are not counted.
    std::uint64_t fired = 0;
    // Off: the timer ticks even when quiet, as a timer that ignores the promise does.
    bool skipsWhenQuiet = true;

private:
    friend class VirtualClock;
    VirtualClock& clock_;
    std::uint32_t period_;
    bool enabled_;
    bool quiet_ = false;
    std::uint64_t due_ = 0;
};

// Time that moves only when a test says so. Timers fire in time order; two due at the
// same moment fire in the order they were made.
class VirtualClock {
public:
    std::uint64_t now() const { return now_; }

    VirtualTimer& makeTimer(std::uint32_t period, bool enabled);

    // Runs every firing due up to now + ms, then leaves the clock at now + ms.
    void advance(std::uint64_t ms);

private:
    std::uint64_t now_ = 0;
    std::vector<std::unique_ptr<VirtualTimer>> timers_;
};

// The rules' host on the virtual clock. Boxes are recorded instead of shown; a test can
// run code "while a box is open" through onShowMessage / onEndGame.
class TestHost : public Host {
public:
    explicit TestHost(VirtualClock& clock);

    void video(std::string_view name) override { videos.emplace_back(name); }
    void endGame(const Sentence& sentence) override;
    void showMessage(const Sentence& sentence) override;
    void quit() override { ++quits; }
    int random(int bound) override;
    Timer& timer(GameTimerId id) override { return vtimer(id); }
    VirtualTimer& vtimer(GameTimerId id);

    // Whether the rules have ended the game: they ask the host to quit just then.
    bool gameOver() const { return quits > 0; }

    std::vector<std::string> videos;
    std::vector<std::string> messages; // showMessage texts, in order
    std::vector<std::string> endings;  // endGame texts, in order
    int quits = 0;
    std::vector<int> randomScript; // served first to last; empty: draws 9
    std::vector<int> randomBounds; // every bound asked for
    std::function<void()> onShowMessage;
    std::function<void()> onEndGame;

private:
    std::array<VirtualTimer*, kGameTimerCount> timers_{};
    std::size_t nextRandom_ = 0;
};

} // namespace zorbik::test
