#pragma once

#include "core/Timer.h"

namespace zorbik {

// Run on every close of the settings dialog: halves (double speed on) or doubles the
// current periods of the aging and the two cooldown timers, in that order.
void applySpeedStep(Timer& timer4, Timer& timer5, Timer& timer8, bool doubleSpeed);

} // namespace zorbik
