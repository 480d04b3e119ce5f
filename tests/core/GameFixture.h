// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "support/RulesGame.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zorbik::test {

// The learning cooldown's two items stay locked until exactly `ms` from now, and then open
// together. For any fixture with the rules' clock and state.
template <typename G> void expectLessonsReopenIn(G& game, std::uint64_t ms) {
    game.clock.advance(ms - 1);
    EXPECT_FALSE(game.state.isEnabled(ItemId::N13));
    EXPECT_FALSE(game.state.isEnabled(ItemId::N30));
    game.clock.advance(1);
    EXPECT_TRUE(game.state.isEnabled(ItemId::N13));
    EXPECT_TRUE(game.state.isEnabled(ItemId::N30));
}

} // namespace zorbik::test
