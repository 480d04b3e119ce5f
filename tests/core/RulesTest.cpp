// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorbik {
namespace {

using test::Game;
using enum StatId;

// One row of the expected command table: the command, its objectName, its animation strip, the
// ordered stat deltas and the follow-up step.
struct ExpectedRow {
    CommandId id;
    const char* item;
    const char* animation;
    std::vector<StatChange> changes;
    Then then;
};

// The command table as the game's design lists it, written out apart from the rules' own.
const std::vector<ExpectedRow>& expectedTable() {
    // Built once on first call and shared by every test here. Both the order of rows and the order
    // of changes inside a row are checked against kCommands.
    static const std::vector<ExpectedRow> rows = {
        {CommandId::N5, "N5", "EAT1", {{ves, 1}, {nastr, 1}, {hungry, 10}}, Then::overeatingDraw},
        {CommandId::N6,
         "N6",
         "EAT2",
         {{ves, 1}, {nastr, 1}, {hungry, 5}, {health, 3}},
         Then::nothing},
        {CommandId::N7,
         "N7",
         "EAT3",
         {{health, -1}, {nastr, 3}, {hungry, 1}, {len, 1}},
         Then::nothing},
        {CommandId::N8, "N8", "DRINK", {{hungry, 1}, {health, 1}, {nastr, 1}}, Then::nothing},
        {CommandId::N9, "N9", "DRINK", {{hungry, 1}, {nastr, 1}}, Then::nothing},
        {CommandId::N11, "N11", "DOKTOR", {{health, 10}, {len, 1}, {nastr, -3}}, Then::nothing},
        {CommandId::N12, "N12", "DOKTOR", {{health, 50}, {nastr, -5}}, Then::nothing},
        {CommandId::N15, "N15", "READ", {{know, 4}, {len, -1}, {nastr, -1}}, Then::lesson},
        {CommandId::N16, "N16", "WRITE", {{know, 4}, {len, -1}, {nastr, -1}}, Then::lesson},
        {CommandId::DOS1, "DOS1", "PC", {{know, 4}, {health, -1}, {len, -1}}, Then::lesson},
        {CommandId::Windows1, "Windows1", "PC", {{know, 4}, {health, -1}, {len, -1}}, Then::lesson},
        {CommandId::Basic1,
         "Basic1",
         "PC",
         {{know, 4}, {health, -1}, {len, -1}, {nastr, 1}},
         Then::lesson},
        {CommandId::C1, "C1", "PC", {{know, 4}, {health, -1}, {len, -1}, {nastr, 1}}, Then::lesson},
        {CommandId::Delphi1,
         "Delphi1",
         "PC",
         {{know, 4}, {health, -1}, {len, -1}, {nastr, 1}},
         Then::lesson},
        {CommandId::Assembler1,
         "Assembler1",
         "PC",
         {{know, 4}, {health, -2}, {len, -1}, {nastr, 1}},
         Then::lesson},
        {CommandId::N21,
         "N21",
         "PC",
         {{know, 4}, {health, -2}, {len, -1}, {nastr, 2}, {kind, -5}},
         Then::lesson},
        {CommandId::N22,
         "N22",
         "PC",
         {{know, 4}, {health, -2}, {len, -1}, {nastr, 2}, {kind, -5}},
         Then::lesson},
        {CommandId::N23,
         "N23",
         "PC",
         {{know, 4}, {health, -2}, {len, -1}, {nastr, 2}, {kind, -10}},
         Then::lesson},
        {CommandId::Internet1,
         "Internet1",
         "PC",
         {{know, 4}, {health, -2}, {len, -1}, {nastr, 2}, {kind, -5}},
         Then::lesson},
        {CommandId::N28, "N28", "TV", {{health, -2}, {len, 1}, {nastr, 5}}, Then::nothing},
        {CommandId::N29,
         "N29",
         "TV",
         {{health, -2}, {len, 3}, {nastr, 5}, {kind, 1}},
         Then::nothing},
        {CommandId::N30,
         "N30",
         "TV",
         {{know, 1}, {health, -1}, {nastr, 1}},
         Then::learningCooldown},
        {CommandId::N31,
         "N31",
         "TV",
         {{know, -5}, {health, -5}, {len, 10}, {nastr, 10}, {kind, -10}},
         Then::nothing},
        {CommandId::N33, "N33", "RUN", {{health, 1}, {len, -1}, {nastr, 1}}, Then::walkCooldown},
        {CommandId::QuakeII1,
         "QuakeII1",
         "PC",
         {{health, -3}, {len, 3}, {nastr, 5}, {kind, -10}},
         Then::nothing},
        {CommandId::N36, "N36", "N1", {{len, -3}, {nastr, -5}, {kind, 5}}, Then::nothing},
    };
    return rows;
}

// Records only which stats and items were told, in order. Values are dropped because the tests
// work them out from the table.
struct StatLog : PetStateObserver {
    std::vector<StatId> stats;
    std::vector<ItemId> items;
    void statChanged(StatId id, int) override { stats.push_back(id); }
    void enabledChanged(ItemId id, bool) override { items.push_back(id); }
};

// Where each command hangs: every lockable item from the top-level menu down, written out
// apart from the rules' own rows.
const std::vector<std::pair<CommandId, std::vector<ItemId>>>& expectedPaths() {
    using I = ItemId;
    // An empty path means no lockable item sits above the command, so no single lock can stop it.
    // N30 and N33 are gated only by their own item.
    static const std::vector<std::pair<CommandId, std::vector<ItemId>>> paths = {
        {CommandId::N5, {}},
        {CommandId::N6, {}},
        {CommandId::N7, {}},
        {CommandId::N8, {}},
        {CommandId::N9, {}},
        {CommandId::N11, {}},
        {CommandId::N12, {}},
        {CommandId::N15, {I::N13, I::N15}},
        {CommandId::N16, {I::N13, I::N16}},
        {CommandId::DOS1, {I::N13, I::N17, I::DOS1}},
        {CommandId::Windows1, {I::N13, I::N17, I::Windows1}},
        {CommandId::Basic1, {I::N13, I::N17, I::N19, I::Basic1}},
        {CommandId::C1, {I::N13, I::N17, I::N19, I::C1}},
        {CommandId::Delphi1, {I::N13, I::N17, I::N19, I::Delphi1}},
        {CommandId::Assembler1, {I::N13, I::N17, I::N19, I::Assembler1}},
        {CommandId::N21, {I::N13, I::N17, I::N20, I::N21}},
        {CommandId::N22, {I::N13, I::N17, I::N20, I::N22}},
        {CommandId::N23, {I::N13, I::N17, I::N20, I::N23}},
        {CommandId::Internet1, {I::N13, I::N17, I::N20, I::Internet1}},
        {CommandId::N28, {}},
        {CommandId::N29, {}},
        {CommandId::N30, {I::N30}},
        {CommandId::N31, {}},
        {CommandId::N33, {I::N33}},
        {CommandId::QuakeII1, {}},
        {CommandId::N36, {}},
    };
    return paths;
}

// Every command against every lockable item: with that one item off, a command under it
// does nothing at all (whatever asked for it), and a command elsewhere runs as usual.
TEST(CommandGate, ALockedItemOnThePathStopsTheCommand) {
    // Each command needs a path. A size other than kCommandCount stops the test before the loop.
    ASSERT_EQ(expectedPaths().size(), kCommandCount);
    for (const auto& [id, path] : expectedPaths()) {
        SCOPED_TRACE(info(id).objectName);
        // Every command is tried against every item, one item locked at a time. With N17 locked,
        // DOS1 (path N13, N17, DOS1) is stopped while N15 (path N13, N15) still runs.
        for (const ItemInfo& locked : kItems) {
            SCOPED_TRACE(std::string("locked ") + locked.objectName);
            Game game;
            // Every other item is switched on, including those that start disabled, so the locked
            // one is the only thing that can block.
            for (const ItemInfo& item : kItems)
                game.state.setEnabled(item.id, item.id != locked.id);
            const bool onPath = std::find(path.begin(), path.end(), locked.id) != path.end();
            // isReachable and choose must agree on the same state.
            EXPECT_EQ(isReachable(game.state, id), !onPath);

            StatLog log;
            // The log is attached only around choose, so the setEnabled calls above are not
            // counted.
            game.state.addObserver(&log);
            EXPECT_EQ(game.rules.choose(id), !onPath);
            game.state.removeObserver(&log);
            // A command that runs must have played at least one strip.
            if (!onPath) {
                EXPECT_FALSE(game.host.videos.empty());
                continue;
            }
            // A blocked command leaves no trace: no strip, no stat or item notification, no lesson
            // done and neither cooldown timer running.
            EXPECT_TRUE(game.host.videos.empty());
            EXPECT_TRUE(log.stats.empty());
            EXPECT_TRUE(log.items.empty());
            for (const LessonInfo& lesson : kLessons)
                EXPECT_FALSE(game.state.lessonDone(lesson.id));
            EXPECT_FALSE(game.host.timer(GameTimerId::Timer5).isEnabled());
            EXPECT_FALSE(game.host.timer(GameTimerId::Timer8).isEnabled());
        }
    }
}

// Every command plays its strip and moves exactly its row's stats, in row order, clamped,
// from the middle and from both edges; "nothing" rows lock and draw nothing.
TEST(CommandTable, EveryRowDoesWhatItsRowSays) {
    ASSERT_EQ(expectedTable().size(), kCommandCount);
    for (const ExpectedRow& expected : expectedTable()) {
        // kCommands is indexed by index(id). The row.id check below confirms the row found is the
        // intended one.
        const CommandRow& row = kCommands[index(expected.id)];
        SCOPED_TRACE(expected.item);
        EXPECT_EQ(row.id, expected.id);
        EXPECT_STREQ(row.objectName, expected.item);
        EXPECT_STREQ(row.animation, expected.animation);
        EXPECT_EQ(row.then, expected.then);
        // Lengths are compared first so that the indexed loop below never reads past either list.
        ASSERT_EQ(row.statChanges().size(), expected.changes.size());
        for (std::size_t i = 0; i < expected.changes.size(); ++i) {
            EXPECT_EQ(row.statChanges()[i].stat, expected.changes[i].stat);
            EXPECT_EQ(row.statChanges()[i].delta, expected.changes[i].delta);
        }

        // 50 is the middle and 0 and 100 are the edges. 2 and 98 sit near the edges, where most
        // deltas clamp. At 98, N5's hungry +10 gives 100, and at 2, N31's know -5 gives 0.
        for (const int base : {50, 0, 100, 2, 98}) {
            SCOPED_TRACE("all stats at " + std::to_string(base));
            Game game;
            // All stats start at the same base and all items are enabled, so no lock stops the
            // command under test.
            for (const StatInfo& stat : kStats)
                game.state.set(stat.id, base);
            for (const ItemInfo& item : kItems)
                game.state.setEnabled(item.id, true);
            StatLog log;
            game.state.addObserver(&log);
            game.rules.choose(expected.id);
            game.state.removeObserver(&log);

            // Exactly one strip, the row's own animation.
            EXPECT_EQ(game.host.videos, std::vector<std::string>{expected.animation});
            std::vector<StatId> moved;
            for (const StatInfo& stat : kStats) {
                // Each stat appears at most once in every row of the table, so want is either the
                // base or base+delta clamped to 0..100.
                int want = base;
                for (const StatChange& change : expected.changes) {
                    if (change.stat == stat.id)
                        want = std::clamp(base + change.delta, 0, 100);
                }
                EXPECT_EQ(game.state.get(stat.id), want) << stat.objectName;
            }
            // Only stats whose clamped value differs from the base are expected to be told, in row
            // order. At base 100, N5's three increases all clamp back to 100, so nothing is
            // expected.
            for (const StatChange& change : expected.changes) {
                if (std::clamp(base + change.delta, 0, 100) != base)
                    moved.push_back(change.stat);
            }
            EXPECT_EQ(log.stats, moved) << "stats told out of row order";
            // A "nothing" row may not flip any item or start either cooldown timer.
            if (expected.then == Then::nothing) {
                EXPECT_TRUE(log.items.empty());
                EXPECT_FALSE(game.host.timer(GameTimerId::Timer5).isEnabled());
                EXPECT_FALSE(game.host.timer(GameTimerId::Timer8).isEnabled());
            }
            // Only the overeating row may ask the host for a random number.
            if (expected.then != Then::overeatingDraw) {
                EXPECT_TRUE(game.host.randomBounds.empty());
            }
            // None of these runs ends the game.
            EXPECT_TRUE(game.host.endings.empty());
        }
    }
}

// Chicken draws one of ten only when satiety ends at exactly 100, and bursts on 0 or 1.
TEST(Overeating, DrawsAtFullSatietyAndBurstsBelowTwo) {
    // hungry is the starting satiety, script holds the scripted random draws, drawn says whether a
    // draw from 10 is asked for, and bursts says whether the game ends.
    struct Case {
        int hungry;
        std::vector<int> script;
        bool drawn;
        bool bursts;
    };
    // 90+10 reaches exactly 100, so a draw is made: 0 or 1 bursts and 2 does not. 89+10 is 99, so
    // no draw. 100+10 clamps to 100 and draws. 0+10 is 10, so no draw.
    const Case cases[] = {
        {90, {1}, true, true},   {90, {2}, true, false}, {90, {0}, true, true},
        {89, {0}, false, false}, {100, {1}, true, true}, {100, {9}, true, false},
        {0, {0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hungry " + std::to_string(c.hungry) + " draw " + std::to_string(c.script[0]));
        Game game;
        // A set name lets the ending text be checked with the name joined in.
        game.state.setName("Зорбик");
        game.set({{hungry, c.hungry}});
        game.host.randomScript = c.script;
        game.rules.choose(CommandId::N5);
        EXPECT_EQ(game.host.randomBounds, c.drawn ? std::vector<int>{10} : std::vector<int>{});
        EXPECT_EQ(game.host.endings, c.bursts
                                         ? std::vector<std::string>{"Зорбик лопнул от переедания !"}
                                         : std::vector<std::string>{});
        // Bursting is reported as an ending, never as a plain message.
        EXPECT_TRUE(game.host.messages.empty());
    }
}

// Repeated chicken at full satiety draws again every time until a draw bursts the pet.
TEST(Overeating, EveryChickenAtFullSatietyDrawsAgain) {
    Game game;
    // With an empty name the ending text begins with the space that follows the name.
    game.state.setName("");
    game.set({{hungry, 100}});
    // Draws 2, 9 and 5 leave the pet alive, and the fourth draw, 1, bursts it.
    game.host.randomScript = {2, 9, 5, 1};
    for (int i = 0; i < 4; ++i)
        game.rules.choose(CommandId::N5);
    // Satiety stays at 100, so each of the four chickens draws again, one bound of 10 per draw.
    EXPECT_EQ(game.host.randomBounds, (std::vector<int>{10, 10, 10, 10}));
    EXPECT_EQ(game.host.endings, std::vector<std::string>{" лопнул от переедания !"});
}

// The walk locks only itself, for exactly one Timer8 period.
TEST(Cooldown, WalkLocksItselfForOnePeriod) {
    Game game;
    // The clock starts away from zero, so the lock is timed from the choose call, not from the
    // clock's origin.
    game.clock.advance(1234);
    game.rules.choose(CommandId::N33);
    EXPECT_FALSE(game.reachable(CommandId::N33));
    EXPECT_TRUE(game.host.timer(GameTimerId::Timer8).isEnabled());
    // A fresh state is the reference: every other command must be exactly as reachable as at the
    // start.
    const PetState fresh;
    for (const ExpectedRow& row : expectedTable()) {
        if (row.id != CommandId::N33) {
            EXPECT_EQ(game.reachable(row.id), isReachable(fresh, row.id)) << row.item;
        }
    }
    // One unit before a full kWalk the walk is still locked. At exactly kWalk it reopens and
    // Timer8 is off again.
    game.clock.advance(test::kWalk - 1);
    EXPECT_FALSE(game.reachable(CommandId::N33));
    game.clock.advance(1);
    EXPECT_TRUE(game.reachable(CommandId::N33));
    EXPECT_FALSE(game.host.timer(GameTimerId::Timer8).isEnabled());
}

// "Передача "Компьютер"" starts the learning cooldown, locking lessons and itself, without
// touching a lesson flag.
TEST(Cooldown, ComputerShowLocksLessonsAndItself) {
    Game game;
    game.rules.choose(CommandId::N30);
    // The cooldown disables N13, so lessons under it such as N15 go unreachable, while the walk
    // and N28 are unaffected.
    EXPECT_FALSE(game.state.isEnabled(ItemId::N13));
    EXPECT_FALSE(game.reachable(CommandId::N30));
    EXPECT_FALSE(game.reachable(CommandId::N15));
    EXPECT_TRUE(game.reachable(CommandId::N33));
    EXPECT_TRUE(game.reachable(CommandId::N28));
    for (const LessonInfo& lesson : kLessons)
        EXPECT_FALSE(game.state.lessonDone(lesson.id));
    // Still locked one unit before kLearning. At kLearning both N30 and the lessons reopen and
    // Timer5 is stopped.
    game.clock.advance(test::kLearning - 1);
    EXPECT_FALSE(game.reachable(CommandId::N30));
    game.clock.advance(1);
    EXPECT_TRUE(game.reachable(CommandId::N30));
    EXPECT_TRUE(game.reachable(CommandId::N15));
    EXPECT_FALSE(game.host.timer(GameTimerId::Timer5).isEnabled());
}

// A cooldown started while one runs does not restart it: the lock ends on the first one's
// schedule (a loaded game can leave lessons open while Timer5 runs).
TEST(Cooldown, RunningLearningCooldownKeepsItsPhase) {
    Game game;
    constexpr std::uint32_t kBetween = 100000;
    // Timer5 starts here, with its end due at kLearning.
    game.rules.choose(CommandId::N30);
    game.clock.advance(kBetween);
    // N13 is reopened by hand while Timer5 runs, so a lesson can be taken in the middle of the
    // cooldown.
    game.state.setEnabled(ItemId::N13, true);
    ASSERT_TRUE(game.rules.choose(CommandId::N15));
    // The lessons must reopen kLearning - kBetween from now, on the first cooldown's end, not a
    // full period after the lesson.
    test::expectLessonsReopenIn(game, test::kLearning - kBetween);
}

// The cooldowns follow a retuned period: half speed doubles the lock, and so on.
TEST(Cooldown, LockFollowsTheTimersPeriod) {
    Game game;
    constexpr std::uint32_t kFastLearning = test::kLearning / 2;
    constexpr std::uint32_t kSlowWalk = test::kWalk * 2;
    // The periods are retuned before either command, so both cooldowns run on the new values.
    game.host.timer(GameTimerId::Timer5).setPeriod(kFastLearning);
    game.host.timer(GameTimerId::Timer8).setPeriod(kSlowWalk);
    // Both cooldowns start at the same instant, N15 on Timer5 and N33 on Timer8.
    game.rules.choose(CommandId::N15);
    game.rules.choose(CommandId::N33);
    game.clock.advance(kFastLearning - 1);
    EXPECT_FALSE(game.reachable(CommandId::N15));
    game.clock.advance(1);
    EXPECT_TRUE(game.reachable(CommandId::N15));
    // This brings the total elapsed time to kSlowWalk - 1, so the walk is locked for one more
    // unit.
    game.clock.advance(kSlowWalk - kFastLearning - 1);
    EXPECT_FALSE(game.reachable(CommandId::N33));
    game.clock.advance(1);
    EXPECT_TRUE(game.reachable(CommandId::N33));
}

} // namespace
} // namespace zorbik
