// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "GameFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zorbik {
namespace {

using test::Game;

struct LessonCommand {
    CommandId command;
    LessonId lesson;
    const char* name;
};
constexpr LessonCommand kLessonCommands[] = {
    {CommandId::N15, LessonId::N15, "N15"},
    {CommandId::N16, LessonId::N16, "N16"},
    {CommandId::DOS1, LessonId::DOS1, "DOS1"},
    {CommandId::Windows1, LessonId::Windows1, "Windows1"},
    {CommandId::Basic1, LessonId::Basic1, "Basic1"},
    {CommandId::C1, LessonId::C1, "C1"},
    {CommandId::Delphi1, LessonId::Delphi1, "Delphi1"},
    {CommandId::Assembler1, LessonId::Assembler1, "Assembler1"},
    {CommandId::N21, LessonId::N21, "N21"},
    {CommandId::N22, LessonId::N22, "N22"},
    {CommandId::N23, LessonId::N23, "N23"},
    {CommandId::Internet1, LessonId::Internet1, "Internet1"},
};

const LessonCommand& lessonOf(CommandId id) {
    for (const LessonCommand& lesson : kLessonCommands) {
        if (lesson.command == id)
            return lesson;
    }
    throw std::logic_error("not a lesson");
}

// The lessons the player can reach now, as a space-separated list in menu order.
std::string reachableLessons(const Game& game) {
    std::string names;
    for (const LessonCommand& lesson : kLessonCommands) {
        if (game.reachable(lesson.command))
            names += names.empty() ? lesson.name : std::string(" ") + lesson.name;
    }
    return names;
}

// The tree opened step by step: the lesson taken and what is in reach just before it.
struct Step {
    CommandId take;
    const char* reachableBefore;
};
constexpr const char* kLeaves = "Basic1 C1 Delphi1 Assembler1 N21 N22 N23 Internet1";
const Step kSteps[] = {
    {CommandId::N15, "N15"},
    {CommandId::N15, "N15"},
    {CommandId::N16, "N16"},
    {CommandId::N16, "N16"},
    {CommandId::DOS1, "DOS1"},
    {CommandId::DOS1, "DOS1"},
    {CommandId::Windows1, "Windows1"},
    {CommandId::Windows1, "Windows1"},
    {CommandId::Basic1, kLeaves},
    {CommandId::N21, kLeaves},
    {CommandId::C1, kLeaves},
    {CommandId::N22, kLeaves},
    {CommandId::Delphi1, kLeaves},
    {CommandId::N23, kLeaves},
    {CommandId::Assembler1, kLeaves},
    {CommandId::Internet1, kLeaves},
    {CommandId::Internet1, kLeaves},
    {CommandId::Assembler1, "Basic1 C1 Delphi1 Assembler1 N21 N22 N23"},
    {CommandId::N23, "Basic1 C1 Delphi1 N21 N22 N23"},
    {CommandId::Delphi1, "Basic1 C1 Delphi1 N21 N22"},
    {CommandId::N22, "Basic1 C1 N21 N22"},
    {CommandId::C1, "Basic1 C1 N21"},
    {CommandId::N21, "Basic1 N21"},
    {CommandId::Basic1, "Basic1"},
};

// From nothing to all 24 takings: each step opens what the tree says, every lesson is out of
// reach for exactly one learning period after a taking, and knowledge gains all 96.
TEST(LessonTree, OpensInOrderWithACooldownBetweenTakings) {
    Game game;
    // Only the lessons move the pet here.
    game.host.timer(GameTimerId::Timer4).disable();
    game.host.timer(GameTimerId::Timer6).disable();
    game.clock.advance(777);

    for (const Step& step : kSteps) {
        const std::string taken = lessonOf(step.take).name;
        SCOPED_TRACE(taken + " at " + std::to_string(game.clock.now()));
        ASSERT_EQ(reachableLessons(game), step.reachableBefore);
        ASSERT_TRUE(game.reachable(CommandId::N30));
        const int know = game.state.get(StatId::know);

        game.rules.choose(step.take);
        EXPECT_EQ(game.state.get(StatId::know), know + 4);
        EXPECT_TRUE(game.state.lessonDone(lessonOf(step.take).lesson));
        EXPECT_EQ(reachableLessons(game), "");
        EXPECT_FALSE(game.reachable(CommandId::N30));
        game.clock.advance(test::kLearning - 1);
        EXPECT_EQ(reachableLessons(game), "");
        EXPECT_FALSE(game.reachable(CommandId::N30));
        game.clock.advance(1);
        EXPECT_TRUE(game.reachable(CommandId::N30));
    }
    EXPECT_EQ(reachableLessons(game), "");
    EXPECT_EQ(game.state.get(StatId::know), 96);
    for (const LessonInfo& lesson : kLessons)
        EXPECT_TRUE(game.state.lessonDone(lesson.id)) << info(lesson.item).objectName;
    // The menus themselves stay open; only the lessons in them are spent.
    for (ItemId menu : {ItemId::N13, ItemId::N17, ItemId::N19, ItemId::N20})
        EXPECT_TRUE(game.state.isEnabled(menu)) << info(menu).objectName;
}

struct ItemLog : PetStateObserver {
    std::vector<std::pair<std::string, bool>> changes;
    void enabledChanged(ItemId id, bool enabled) override {
        changes.emplace_back(info(id).objectName, enabled);
    }
};

// A second taking closes its own item before it opens the next ones, then locks lessons
// and the computer show, in that order; the second Windows opens programming, then hacking.
TEST(LessonTree, SecondTakingChangesItemsInOrder) {
    Game game;
    game.state.setLessonDone(LessonId::Windows1, true);
    game.state.setEnabled(ItemId::N17, true);
    game.state.setEnabled(ItemId::Windows1, true);
    ItemLog log;
    game.state.addObserver(&log);
    game.rules.choose(CommandId::Windows1);
    game.state.removeObserver(&log);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Windows1", false}, {"N19", true}, {"N20", true}, {"N13", false}, {"N30", false},
    };
    EXPECT_EQ(log.changes, expected);
    EXPECT_TRUE(game.host.timer(GameTimerId::Timer5).isEnabled());
}

// A first taking leaves the lesson open and opens nothing further.
TEST(LessonTree, FirstTakingOnlySetsTheFlag) {
    Game game;
    ItemLog log;
    game.state.addObserver(&log);
    game.rules.choose(CommandId::N15);
    game.state.removeObserver(&log);
    EXPECT_TRUE(game.state.lessonDone(LessonId::N15));
    EXPECT_FALSE(game.state.lessonDone(LessonId::N16));
    EXPECT_TRUE(game.state.isEnabled(ItemId::N15));
    EXPECT_FALSE(game.state.isEnabled(ItemId::N16));
    const std::vector<std::pair<std::string, bool>> expected = {{"N13", false}, {"N30", false}};
    EXPECT_EQ(log.changes, expected);
}

} // namespace
} // namespace zorbik
