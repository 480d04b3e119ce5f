// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "core/SpeedStep.h"
#include "GameFixture.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zorbik {
namespace {

using test::TestHost;
using test::VirtualClock;
using test::VirtualTimer;

constexpr std::uint32_t kLongest = 0xFFFFFFFFu;
using test::kAging;
using test::kLearning;
using test::kWalk;

// The game's three retuned timers at their starting periods.
struct SpeedFixture {
    VirtualClock clock;
    TestHost host{clock};
    VirtualTimer& timer4 = host.vtimer(GameTimerId::Timer4);
    VirtualTimer& timer5 = host.vtimer(GameTimerId::Timer5);
    VirtualTimer& timer8 = host.vtimer(GameTimerId::Timer8);

    void close(bool doubleSpeed) { applySpeedStep(timer4, timer5, timer8, doubleSpeed); }
    void closeTimes(int count, bool doubleSpeed) {
        for (int i = 0; i < count; ++i)
            close(doubleSpeed);
    }
};

struct CloseSequence {
    std::string name;
    std::vector<bool> closes; // the double-speed box at each close
    std::uint32_t timer4, timer5, timer8;
};

std::vector<bool> repeated(int count, bool doubleSpeed) {
    return std::vector<bool>(static_cast<std::size_t>(count), doubleSpeed);
}

std::vector<bool> then(std::vector<bool> first, const std::vector<bool>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class SpeedStepSequence : public testing::TestWithParam<CloseSequence> {};

// Each close steps the periods in force at that moment, not fixed base values.
TEST_P(SpeedStepSequence, GivesThesePeriods) {
    SpeedFixture f;
    for (bool doubleSpeed : GetParam().closes)
        f.close(doubleSpeed);
    EXPECT_EQ(f.timer4.period(), GetParam().timer4);
    EXPECT_EQ(f.timer5.period(), GetParam().timer5);
    EXPECT_EQ(f.timer8.period(), GetParam().timer8);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, SpeedStepSequence,
    testing::Values(
        CloseSequence{"none", {}, kAging, kLearning, kWalk},
        CloseSequence{"oneUnchecked", {false}, 2 * kAging, 2 * kLearning, 2 * kWalk},
        CloseSequence{"twoChecked", {true, true}, kAging / 4, kLearning / 4, kWalk / 4},
        CloseSequence{"checkedThenUnchecked", {true, false}, kAging, kLearning, kWalk},
        CloseSequence{"fiveCheckedRoundDown", repeated(5, true), 1562, 4687, 1562},
        CloseSequence{"sixteenChecked", repeated(16, true), 0, 2, 0},
        CloseSequence{"halvingZeroStaysZero", repeated(20, true), 0, 0, 0},
        CloseSequence{"zeroDoubledStaysZero", then(repeated(16, true), {false}), 0, 4, 0},
        CloseSequence{"fourteenUnchecked", repeated(14, false), kAging << 14, kLearning << 14,
                      kWalk << 14},
        CloseSequence{"fifteenUncheckedSaturatesTimer5", repeated(15, false), kAging << 15,
                      kLongest, kWalk << 15},
        CloseSequence{"seventeenUncheckedSaturatesAll", repeated(17, false), kLongest, kLongest,
                      kLongest},
        CloseSequence{"saturatedStaysThere", repeated(40, false), kLongest, kLongest, kLongest},
        CloseSequence{"saturatedThenHalved", then(repeated(17, false), {true}), 0x7FFFFFFFu,
                      0x7FFFFFFFu, 0x7FFFFFFFu}),
    [](const testing::TestParamInfo<CloseSequence>& sequence) { return sequence.param.name; });

// Sixteen checked closes bring aging to a period of 0, and then the pet never ages again.
TEST(SpeedStep, AgingAtPeriodZeroNeverFires) {
    SpeedFixture f;
    int agings = 0;
    f.timer4.onTimeout = [&] { ++agings; };
    f.closeTimes(16, true);
    ASSERT_EQ(f.timer4.period(), 0u);
    f.clock.advance(24ull * 3600 * 1000);
    EXPECT_EQ(agings, 0);
    EXPECT_TRUE(f.timer4.isEnabled());
}

// A close in the middle of a running cooldown restarts it from the full new period; a
// stopped one just keeps the new period for its next start.
TEST(SpeedStep, RunningTimersRestartFromTheNewPeriod) {
    SpeedFixture f;
    int learningEnds = 0, walkEnds = 0, agings = 0;
    f.timer5.onTimeout = [&] {
        ++learningEnds;
        f.timer5.disable();
    };
    f.timer8.onTimeout = [&] {
        ++walkEnds;
        f.timer8.disable();
    };
    f.timer4.onTimeout = [&] { ++agings; };

    f.timer5.enable(); // a lesson was just taken
    f.clock.advance(100000);
    f.close(false); // 100 s into the 150 s cooldown
    agings = 0;

    EXPECT_EQ(f.timer5.due(), 100000u + 2 * kLearning);
    EXPECT_EQ(f.timer4.due(), 100000u + 2 * kAging); // aging interval restarts too
    f.clock.advance(2 * kLearning - 1);
    EXPECT_EQ(learningEnds, 0);
    EXPECT_EQ(agings, 2); // at 200 s and 300 s
    f.clock.advance(1);
    EXPECT_EQ(learningEnds, 1);

    // The walk cooldown was not running: it starts later with the doubled period.
    EXPECT_EQ(walkEnds, 0);
    const std::uint64_t walkStart = f.clock.now();
    f.timer8.enable();
    EXPECT_EQ(f.timer8.due(), walkStart + 2 * kWalk);
}

// A saturated period is a long wait, not one wrapped round into a short one.
TEST(SpeedStep, SaturatedPeriodDoesNotWrap) {
    SpeedFixture f;
    int agings = 0;
    f.timer4.onTimeout = [&] { ++agings; };
    f.closeTimes(17, false);
    f.clock.advance(kLongest - 1ull);
    EXPECT_EQ(agings, 0);
    f.clock.advance(1);
    EXPECT_EQ(agings, 1);
}

} // namespace
} // namespace zorbik
