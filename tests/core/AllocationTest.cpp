#include "core/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// Counts every allocation in this test binary; the count is only read around the rules.
namespace {
std::size_t allocations = 0;
}

// Out of line, so the compiler never pairs an inlined malloc with a delete expression.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zorbik {
namespace {

// Commands and timer ticks run without a single allocation; only an ending builds a text.
TEST(Allocation, CommandsAndTicksAllocateNothing) {
    test::Game game;
    PetStateObserver quiet;
    game.state.addObserver(&quiet);
    game.host.videos.reserve(2000);
    game.host.randomBounds.reserve(2000);
    game.host.randomScript.assign(2000, 9); // never bursts
    game.state.set(StatId::hungry, 95);

    const std::size_t before = allocations;
    for (int i = 0; i < 1000; ++i) {
        // Every command, lessons and cooldowns included, whether the menu offers it or not.
        game.rules.choose(static_cast<CommandId>(i % kCommandCount));
        game.state.set(StatId::hungry, 95);
        game.state.set(StatId::nastr, 50);
        game.state.set(StatId::health, 50);
        game.state.set(StatId::age, 0);
        game.clock.advance(5000);
    }
    const std::size_t made = allocations - before;

    EXPECT_EQ(made, 0u);
    EXPECT_TRUE(game.host.endings.empty());
    EXPECT_GT(game.host.randomBounds.size(), 0u);
    game.state.removeObserver(&quiet);
}

} // namespace
} // namespace zorbik
