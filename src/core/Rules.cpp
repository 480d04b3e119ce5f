#include "core/Rules.h"

namespace zorbik {

const std::array<CommandRow, kCommandCount> kCommands{};

void Rules::choose(CommandId) {}
void Rules::Timer4Timer() {}
void Rules::Timer5Timer() {}
void Rules::Timer6Timer() {}
void Rules::Timer8Timer() {}
void Rules::N41Click() {}

} // namespace zorbik
