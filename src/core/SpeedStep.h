// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/Timer.h"

namespace zorbik {

// Run on every close of the settings dialog: halves (double speed on, rounded down) or
// doubles the current periods of the aging and the two cooldown timers, in that order.
// A running timer restarts from its new period. Doubling saturates at 0xFFFFFFFF ms.
void applySpeedStep(Timer& timer4, Timer& timer5, Timer& timer8, bool doubleSpeed);

} // namespace zorbik
