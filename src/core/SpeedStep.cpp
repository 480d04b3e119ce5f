#include "core/SpeedStep.h"

namespace zorbik {

void applySpeedStep(Timer&, Timer&, Timer&, bool) {}

} // namespace zorbik
