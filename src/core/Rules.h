#pragma once

#include "core/Host.h"
#include "core/PetState.h"

#include <array>
#include <cstddef>

namespace zorbik {

// The 26 care and lesson commands, named after their menu items.
enum class CommandId {
    N5,
    N6,
    N7,
    N8,
    N9,
    N11,
    N12,
    N15,
    N16,
    DOS1,
    Windows1,
    Basic1,
    C1,
    Delphi1,
    Assembler1,
    N21,
    N22,
    N23,
    Internet1,
    N28,
    N29,
    N30,
    N31,
    N33,
    QuakeII1,
    N36
};
inline constexpr std::size_t kCommandCount = 26;

// What a command does after its stat changes.
enum class Then { nothing, lesson, learningCooldown, walkCooldown, overeatingDraw };

struct CommandRow {
    CommandId id;
    const char* objectName; // menu item
    const char* animation;  // strip name
    std::array<StatChange, 5> changes;
    std::size_t changeCount;
    Then then;
};

extern const std::array<CommandRow, kCommandCount> kCommands;

// The game's rules over the pet, run by a host.
class Rules {
public:
    Rules(PetState& state, Host& host) : state_(state), host_(host) {}

    void choose(CommandId id);
    void Timer4Timer(); // aging
    void Timer5Timer(); // learning cooldown over
    void Timer6Timer(); // outcome check
    void Timer8Timer(); // walk cooldown over
    void N41Click();    // "Закончить"

private:
    PetState& state_;
    Host& host_;
};

} // namespace zorbik
