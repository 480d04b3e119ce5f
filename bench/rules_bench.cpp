// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// How fast the rules run a game on the virtual clock, and how often they allocate.
#include "support/AllocationCounter.h"
#include "support/RulesGame.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zorbik;

// A whole game: 100 aging ticks, 500 checks and 1000 commands, up to the programmer's
// verdict. The allocations counted are the game's setup and its two closing texts; the
// commands themselves allocate nothing.
void WholeGame(benchmark::State& bench) {
    std::size_t commands = 0;
    std::size_t allocated = 0;
    for (auto _ : bench) {
        const std::size_t before = zorbik::test::allocations();
        test::Game game;
        game.host.videos.reserve(1024);
        commands = test::playCarefully(game, test::Goal::programmer);
        allocated = zorbik::test::allocations() - before;
        benchmark::DoNotOptimize(game.host.endings.data());
        if (game.host.endings.size() != 1 || commands != 1000) {
            bench.SkipWithError("the careful player did not finish the game");
            break;
        }
    }
    bench.counters["commands"] = static_cast<double>(commands);
    bench.counters["allocs/game"] = static_cast<double>(allocated);
}
BENCHMARK(WholeGame)->Unit(benchmark::kMicrosecond);

// One command after another, every row of the table in turn.
void Command(benchmark::State& bench) {
    test::Game game;
    game.host.timer(GameTimerId::Timer6).disable();
    game.host.videos.reserve(4096);
    game.host.randomBounds.reserve(16);
    std::size_t next = 0;
    std::size_t allocated = 0;
    for (auto _ : bench) {
        const std::size_t before = zorbik::test::allocations();
        game.rules.choose(static_cast<CommandId>(next));
        allocated += zorbik::test::allocations() - before;
        next = (next + 1) % kCommandCount;
        if (game.host.videos.size() == 4096)
            game.host.videos.clear();
        game.host.randomBounds.clear();
    }
    bench.counters["allocs"] = static_cast<double>(allocated);
}
BENCHMARK(Command);

} // namespace

BENCHMARK_MAIN();
