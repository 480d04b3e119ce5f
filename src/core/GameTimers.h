// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/IdTable.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zorbik {

// The four timers the rules start, stop and retune.
enum class GameTimerId { Timer4, Timer5, Timer6, Timer8 };
inline constexpr std::size_t kGameTimerCount = 4;

struct GameTimerInfo {
    GameTimerId id;
    std::uint32_t period; // ms, as the game starts; the settings may retune it
    bool enabledAtStart;
};

// In GameTimerId order.
inline constexpr std::array<GameTimerInfo, kGameTimerCount> kGameTimers{{
    {GameTimerId::Timer4, 50000, true},   // aging
    {GameTimerId::Timer5, 150000, false}, // learning cooldown
    {GameTimerId::Timer6, 10000, true},   // outcome check
    {GameTimerId::Timer8, 50000, false},  // walk cooldown
}};

constexpr std::size_t index(GameTimerId id) {
    return static_cast<std::size_t>(id);
}

constexpr const GameTimerInfo& info(GameTimerId id) {
    return kGameTimers[index(id)];
}

static_assert(inIdOrder(kGameTimers, &GameTimerInfo::id), "timers are looked up by id");

} // namespace zorbik
