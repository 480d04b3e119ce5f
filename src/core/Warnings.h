// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/PetState.h"

#include <array>

namespace zorbik {

// The vital stats whose gauges warn: satiety, health and mood.
inline constexpr std::array<StatId, 3> kWarnedStats{StatId::hungry, StatId::health, StatId::nastr};

// A vital stat below this is a warning.
inline constexpr int kWarningBelow = 30;

constexpr bool isWarning(int value) {
    return value < kWarningBelow;
}

} // namespace zorbik
