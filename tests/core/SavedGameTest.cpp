// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "core/SavedGame.h"
#include "GameFixture.h"
#include "core/Rules.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zorbik {
namespace {

using test::TestHost;
using test::VirtualClock;
using test::VirtualTimer;

// The rules on the virtual clock with the two cooldowns wired, and nothing else running.
struct Cooldowns {
    VirtualClock clock;
    TestHost host{clock};
    PetState state;
    Rules rules{state, host};
    VirtualTimer& timer5 = host.vtimer(GameTimerId::Timer5);

    Cooldowns() {
        timer5.onTimeout = [this] { rules.Timer5Timer(); };
        host.vtimer(GameTimerId::Timer8).onTimeout = [this] { rules.Timer8Timer(); };
    }
    SavedGame saved() const { return savedGameOf(state, timer5.isEnabled()); }
};

// Every change in one list: what the observers hear, and the cooldown's switch between them.
struct Log : PetStateObserver, Timer {
    std::vector<std::string> heard;
    bool on = false;

    void statChanged(StatId id, int) override { heard.emplace_back(info(id).objectName); }
    void enabledChanged(ItemId id, bool) override { heard.emplace_back(info(id).objectName); }
    void nameChanged(const std::string&) override { heard.emplace_back("name"); }
    void enable() override {
        heard.emplace_back(on ? "Timer5 kept" : "Timer5 started");
        on = true;
    }
    void disable() override {
        heard.emplace_back("Timer5 stopped");
        on = false;
    }
    bool isEnabled() const override { return on; }
    void setPeriod(std::uint32_t) override {}
    std::uint32_t period() const override { return test::kLearning; }
};

// Save, play on, load: everything saved comes back, the walk item stays as it is now, and
// a cooldown stopped at loading locks the lessons for one full period from the load.
TEST(SavedGame, LoadBringsBackTheSavedGame) {
    Cooldowns game;
    game.state.setName("Кузя");
    game.rules.choose(CommandId::N15); // reading, with its cooldown
    game.clock.advance(test::kLearning);
    game.rules.choose(CommandId::N15); // second reading opens writing
    game.clock.advance(20000);
    ASSERT_TRUE(game.timer5.isEnabled());
    const SavedGame saved = game.saved();

    game.clock.advance(130000); // the saved cooldown ends
    game.rules.choose(CommandId::N16);
    game.clock.advance(test::kLearning);
    game.rules.choose(CommandId::N16);
    game.clock.advance(test::kLearning);
    game.rules.choose(CommandId::N5);
    game.state.setName("Другой");
    game.clock.advance(test::kLearning);
    game.rules.choose(CommandId::N33); // the walk is locked now
    ASSERT_FALSE(game.timer5.isEnabled());
    ASSERT_NE(game.saved().items, saved.items);

    applySavedGame(saved, game.state, game.timer5);
    EXPECT_EQ(game.saved(), saved);
    EXPECT_FALSE(game.state.isEnabled(ItemId::N33));
    EXPECT_FALSE(game.state.isEnabled(ItemId::N13));
    EXPECT_FALSE(game.state.isEnabled(ItemId::N30));

    test::expectLessonsReopenIn(game, test::kLearning);
}

// A cooldown already running when a save with "Read5" loads keeps its phase.
TEST(SavedGame, RunningCooldownKeepsItsPhaseThroughALoad) {
    Cooldowns game;
    game.rules.choose(CommandId::N30);
    SavedGame saved = game.saved();
    game.clock.advance(test::kLearning);
    game.rules.choose(CommandId::N30); // a new cooldown, a full period from now
    constexpr std::uint32_t kBetween = 100000;
    game.clock.advance(kBetween);
    applySavedGame(saved, game.state, game.timer5);
    test::expectLessonsReopenIn(game, test::kLearning - kBetween);
    EXPECT_FALSE(game.timer5.isEnabled());

    // And a save without a cooldown stops one that runs.
    saved = game.saved();
    game.rules.choose(CommandId::N30);
    applySavedGame(saved, game.state, game.timer5);
    EXPECT_FALSE(game.timer5.isEnabled());
    EXPECT_TRUE(game.state.isEnabled(ItemId::N13));
}

// A load is heard in one order, N30 right after N13; the walk item is neither saved nor
// touched, whichever way it stands.
TEST(SavedGame, ApplyingIsHeardInLoadOrder) {
    SavedGame game = savedGameOf(PetState(), true);
    game.name = "Кеша";
    for (int& stat : game.stats)
        stat = 77;
    for (bool& item : game.items)
        item = !item;
    for (bool& lesson : game.lessons)
        lesson = true;

    for (const bool walk : {true, false}) {
        SCOPED_TRACE(walk ? "walk open" : "walk locked");
        PetState state;
        state.setEnabled(ItemId::N33, walk);
        Log log;
        state.addObserver(&log);
        applySavedGame(game, state, log);
        state.removeObserver(&log);
        EXPECT_EQ(log.heard, (std::vector<std::string>{
                                 "name",       "age",       "kind",     "nastr", "len",
                                 "health",     "know",      "hungry",   "ves",   "Timer5 started",
                                 "N20",        "N19",       "Windows1", "DOS1",  "N17",
                                 "N16",        "N15",       "N13",      "N30",   "N21",
                                 "N22",        "N23",       "Basic1",   "C1",    "Delphi1",
                                 "Assembler1", "Internet1",
                             }));
        EXPECT_EQ(state.isEnabled(ItemId::N33), walk);
        EXPECT_EQ(savedGameOf(state, log.on), game);
        for (const LessonInfo& lesson : kLessons)
            EXPECT_TRUE(state.lessonDone(lesson.id));

        // Again, nothing changes and a running cooldown is only kept.
        log.heard.clear();
        state.addObserver(&log);
        applySavedGame(game, state, log);
        state.removeObserver(&log);
        EXPECT_EQ(log.heard, std::vector<std::string>{"Timer5 kept"});
    }
}

// The items no save holds have no place in the record.
TEST(SavedGame, HoldsNoWalkAndNoSecondCooldownItem) {
    SavedGame game;
    EXPECT_THROW((void)game.item(ItemId::N30), std::out_of_range);
    EXPECT_THROW((void)game.item(ItemId::N33), std::out_of_range);
    game.item(ItemId::Internet1) = true;
    EXPECT_TRUE(game.items.back());
}

} // namespace
} // namespace zorbik
