// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "GameFixture.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace zorbik {
namespace {

// Commands and timer ticks run without a single allocation; only an ending builds a text.
TEST(Allocation, CommandsAndTicksAllocateNothing) {
    test::Game game;
    PetStateObserver quiet;
    game.state.addObserver(&quiet);
    game.host.videos.reserve(2000);
    game.host.randomBounds.reserve(2000);
    game.host.randomScript.assign(2000, 9); // never bursts
    game.state.set(StatId::hungry, 95);

    const std::size_t before = zorbik::test::allocations();
    for (int i = 0; i < 1000; ++i) {
        // Every command, lessons and cooldowns included, whether the menu offers it or not.
        game.rules.choose(static_cast<CommandId>(i % kCommandCount));
        game.state.set(StatId::hungry, 95);
        game.state.set(StatId::nastr, 50);
        game.state.set(StatId::health, 50);
        game.state.set(StatId::age, 0);
        game.clock.advance(5000);
    }
    const std::size_t made = zorbik::test::allocations() - before;

    EXPECT_EQ(made, 0u);
    EXPECT_TRUE(game.host.endings.empty());
    EXPECT_GT(game.host.randomBounds.size(), 0u);
    game.state.removeObserver(&quiet);
}

} // namespace
} // namespace zorbik
