// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "GameFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace zorbik {
namespace {

using test::Game;
using test::Goal;
using enum StatId;

using Strings = std::vector<std::string>;

// Left alone, the pet starves at the check that follows the 8th aging tick (400 s).
TEST(WholeGame, UntendedPetStarvesAfterEightTicks) {
    Game game;
    game.clock.advance(8 * test::kAging - 1);
    EXPECT_EQ(game.state.get(hungry), 15);
    EXPECT_TRUE(game.host.endings.empty());
    game.clock.advance(1);
    EXPECT_EQ(game.state.get(hungry), 10);
    EXPECT_EQ(game.state.get(nastr), 10);
    EXPECT_EQ(game.state.get(age), 8);
    EXPECT_EQ(game.host.endings, Strings{"Программист помер от голода !"});
    EXPECT_TRUE(game.host.messages.empty());
    EXPECT_FALSE(game.host.timer(GameTimerId::Timer6).isEnabled());
}

// "Закончить" at the start: " вырос" at the first check, then the ignorant verdict.
TEST(WholeGame, FinishAtTheStartGrowsUpIgnorant) {
    Game game;
    game.rules.N41Click();
    game.clock.advance(test::kCheck - 1);
    EXPECT_TRUE(game.host.messages.empty());
    game.clock.advance(1);
    EXPECT_EQ(game.host.messages, Strings{"Программист вырос"});
    EXPECT_EQ(game.host.endings,
              Strings{"От недостатка знаний Программист не смог устроиться на работу"});
}

// A careful player who takes every lesson and keeps the pet fed, cheerful and kind enough
// raises a great programmer; without the shed, hacking leaves a great hacker. Either way
// the game lasts exactly 100 aging periods.
TEST(WholeGame, CarefulPlayersReachTheTwoGoodVerdicts) {
    struct Run {
        Goal goal;
        const char* ending;
        bool kindEnough;
    };
    const Run runs[] = {
        {Goal::programmer, "Программист стал великим программистом", true},
        {Goal::hacker, "Программист стал великим взломщиком", false},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.ending);
        Game game;
        const std::size_t commands = test::playCarefully(game, run.goal);
        EXPECT_EQ(game.clock.now(), 100u * test::kAging);
        EXPECT_EQ(commands, 1000u);
        EXPECT_EQ(game.host.messages, Strings{"Программист вырос"});
        EXPECT_EQ(game.host.endings, Strings{run.ending});
        EXPECT_EQ(game.state.get(know), 96);
        EXPECT_LE(game.state.get(len), 50);
        EXPECT_EQ(game.state.get(kind) >= 70, run.kindEnough);
        for (const LessonInfo& lesson : kLessons)
            EXPECT_TRUE(game.state.lessonDone(lesson.id)) << info(lesson.item).objectName;
    }
}

// A second outcome can open over the overeating box, since the check is not stopped while
// it is open and the game is over only once a box has closed; the game then has exactly
// those two endings, asks its host to quit once, and never opens another box.
TEST(WholeGame, SecondOutcomeOverTheOvereatingBox) {
    struct Case {
        const char* label;
        std::vector<std::pair<StatId, int>> stats;
        Strings messages;
        Strings endings;
    };
    const Case cases[] = {
        {"illness",
         {{hungry, 95}, {health, 5}},
         {},
         {"Программист лопнул от переедания !", "Программист помер от плохого здоровья!"}},
        {"grown up",
         {{hungry, 95}, {age, 100}},
         {"Программист вырос"},
         {"Программист лопнул от переедания !",
          "От недостатка знаний Программист не смог устроиться на работу"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Game game;
        game.set(c.stats);
        game.host.randomScript = {0};
        int openBoxes = 0;
        game.host.onEndGame = [&] {
            EXPECT_FALSE(game.rules.gameOver());
            // The player leaves the first box open long enough for a check to fire.
            if (++openBoxes == 1)
                game.clock.advance(test::kCheck);
            else
                EXPECT_EQ(game.host.quits, 0);
        };
        game.rules.choose(CommandId::N5);
        EXPECT_EQ(game.host.endings, c.endings);
        EXPECT_EQ(game.host.messages, c.messages);
        EXPECT_FALSE(game.host.timer(GameTimerId::Timer6).isEnabled());
        EXPECT_TRUE(game.rules.gameOver());
        EXPECT_EQ(game.host.quits, 1);
        game.clock.advance(2000000);
        EXPECT_EQ(openBoxes, 2);
        EXPECT_EQ(game.host.endings, c.endings);
        EXPECT_EQ(game.host.messages, c.messages);
        EXPECT_EQ(game.host.quits, 1);
    }
}

// The player's own quit ends the game at once and for good: a check still to run while the
// program winds down, or a burst, opens no box, and the host is asked to quit only once.
TEST(WholeGame, QuitEndsTheGameForGood) {
    Game game;
    game.set({{hungry, 100}, {health, 10}});
    game.host.randomScript = {0};
    game.rules.quit();
    EXPECT_TRUE(game.rules.gameOver());
    EXPECT_EQ(game.host.quits, 1);
    game.clock.advance(test::kCheck);
    game.rules.choose(CommandId::N5);
    game.rules.quit();
    EXPECT_TRUE(game.host.endings.empty());
    EXPECT_TRUE(game.host.messages.empty());
    EXPECT_EQ(game.host.quits, 1);
}

// The lesson tree as the player may open it: each lesson at most twice, each parent twice
// before its children, the locks exactly while their timers run.
struct TreeModel {
    std::array<int, kCommandCount> takings{};

    int taken(CommandId id) const { return takings[index(id)]; }
    bool open(CommandId parent, CommandId self) const {
        return taken(parent) >= 2 && taken(self) < 2;
    }

    // Every lockable item and whether the tree and the timers say it should be enabled now.
    std::array<bool, kItemCount> expected(test::TestHost& host) const {
        std::array<bool, kItemCount> e{};
        const bool learning = host.timer(GameTimerId::Timer5).isEnabled();
        e[index(ItemId::N13)] = !learning;
        e[index(ItemId::N30)] = !learning;
        e[index(ItemId::N33)] = !host.timer(GameTimerId::Timer8).isEnabled();
        e[index(ItemId::N15)] = taken(CommandId::N15) < 2;
        e[index(ItemId::N16)] = open(CommandId::N15, CommandId::N16);
        e[index(ItemId::N17)] = taken(CommandId::N16) >= 2;
        e[index(ItemId::DOS1)] = taken(CommandId::DOS1) < 2;
        e[index(ItemId::Windows1)] = open(CommandId::DOS1, CommandId::Windows1);
        e[index(ItemId::N19)] = taken(CommandId::Windows1) >= 2;
        e[index(ItemId::N20)] = taken(CommandId::Windows1) >= 2;
        const std::pair<ItemId, CommandId> leaves[] = {
            {ItemId::Basic1, CommandId::Basic1},   {ItemId::C1, CommandId::C1},
            {ItemId::Delphi1, CommandId::Delphi1}, {ItemId::Assembler1, CommandId::Assembler1},
            {ItemId::N21, CommandId::N21},         {ItemId::N22, CommandId::N22},
            {ItemId::N23, CommandId::N23},         {ItemId::Internet1, CommandId::Internet1},
        };
        for (const auto& [item, command] : leaves)
            e[index(item)] = taken(command) < 2;
        return e;
    }
};

// Random play, many seeds: whatever the player picks from the menu and however long they
// wait, no stat leaves 0..100 and no item opens out of the tree's order.
TEST(WholeGame, RandomPlayKeepsStatsAndTreeInBounds) {
    for (const unsigned seed : {1u, 2u, 3u, 42u, 20240601u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Game game;
        for (int i = 0; i < 5000; ++i)
            game.host.randomScript.push_back(static_cast<int>(rng() % 10));
        TreeModel model;
        int chosen = 0;
        for (int step = 0; step < 20000; ++step) {
            if (rng() % 3 == 0) {
                game.clock.advance(rng() % 30000);
            } else {
                const auto id = static_cast<CommandId>(rng() % kCommandCount);
                if (!game.reachable(id))
                    continue;
                game.rules.choose(id);
                ++model.takings[index(id)];
                ++chosen;
            }
            for (const StatInfo& stat : kStats) {
                const int value = game.state.get(stat.id);
                ASSERT_TRUE(value >= 0 && value <= 100) << stat.objectName << " = " << value;
            }
            const auto expected = model.expected(game.host);
            for (const ItemInfo& item : kItems)
                ASSERT_EQ(game.state.isEnabled(item.id), expected[index(item.id)])
                    << item.objectName << " at step " << step;
        }
        // The run must have gone deep enough into the tree to mean something.
        EXPECT_GT(chosen, 1000);
        EXPECT_EQ(model.taken(CommandId::Windows1), 2);
    }
}

} // namespace
} // namespace zorbik
