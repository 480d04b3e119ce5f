// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

// The rules on the virtual clock, wired as the window wires them, and a careful player; for
// the core tests and the benchmarks alike, so without GoogleTest.
#include "core/PetState.h"
#include "core/Rules.h"
#include "support/VirtualClock.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zorbik::test {

// The game's periods, ms, as it starts.
inline constexpr std::uint32_t kAging = info(GameTimerId::Timer4).period;
inline constexpr std::uint32_t kLearning = info(GameTimerId::Timer5).period;
inline constexpr std::uint32_t kCheck = info(GameTimerId::Timer6).period;
inline constexpr std::uint32_t kWalk = info(GameTimerId::Timer8).period;

// One game on the virtual clock, its four timers wired to the rules as the window wires them.
struct Game {
    VirtualClock clock;
    TestHost host{clock};
    PetState state;
    Rules rules{state, host};

    Game() {
        host.vtimer(GameTimerId::Timer4).onTimeout = [this] { rules.Timer4Timer(); };
        host.vtimer(GameTimerId::Timer5).onTimeout = [this] { rules.Timer5Timer(); };
        host.vtimer(GameTimerId::Timer6).onTimeout = [this] { rules.Timer6Timer(); };
        host.vtimer(GameTimerId::Timer8).onTimeout = [this] { rules.Timer8Timer(); };
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void set(const std::vector<std::pair<StatId, int>>& values) {
        for (const auto& [stat, value] : values)
            state.set(stat, value);
    }
    bool reachable(CommandId id) const { return isReachable(state, id); }
};

enum class Goal { programmer, hacker };

// Every lesson twice, the tree in order, then the leaves in an interleaved order.
inline constexpr CommandId kAllLessons[] = {
    CommandId::N15,       CommandId::N15,        CommandId::N16,        CommandId::N16,
    CommandId::DOS1,      CommandId::DOS1,       CommandId::Windows1,   CommandId::Windows1,
    CommandId::Basic1,    CommandId::N21,        CommandId::C1,         CommandId::N22,
    CommandId::Delphi1,   CommandId::N23,        CommandId::Assembler1, CommandId::Internet1,
    CommandId::Internet1, CommandId::Assembler1, CommandId::N23,        CommandId::Delphi1,
    CommandId::N22,       CommandId::C1,         CommandId::N21,        CommandId::Basic1,
};
inline constexpr std::size_t kTakings = std::size(kAllLessons);

// A player who acts once every 5 s from the start until the game ends: the next lesson as
// soon as it is open, tea to keep satiety and mood up, the doctor when health runs low,
// and, for a future programmer, the shed whenever hacking has cost too much kindness.
// Returns the number of commands given.
inline std::size_t playCarefully(Game& game, Goal goal) {
    std::size_t commands = 0;
    std::size_t nextLesson = 0;
    while (!game.host.gameOver()) {
        CommandId command = CommandId::N9;
        if (nextLesson < kTakings && game.reachable(kAllLessons[nextLesson]))
            command = kAllLessons[nextLesson++];
        else if (goal == Goal::programmer && game.state.get(StatId::kind) < 70)
            command = CommandId::N36;
        else if (game.state.get(StatId::health) < 50)
            command = CommandId::N12;
        game.rules.choose(command);
        ++commands;
        game.clock.advance(5000);
    }
    return commands;
}

} // namespace zorbik::test
