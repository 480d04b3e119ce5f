// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zorbik {
namespace {

using test::Game;
using enum StatId;

using Strings = std::vector<std::string>;

struct Case {
    const char* label;
    std::vector<std::pair<StatId, int>> stats;
    Strings messages;
    Strings endings;
};

// Boundary cases of the outcome check, for a pet called "Зорбик" who is otherwise well:
// which box comes first and which verdict follows.
const Case kCases[] = {
    {"well", {}, {}, {}},
    {"hungry 11", {{hungry, 11}}, {}, {}},
    {"hungry 10", {{hungry, 10}}, {}, {"Зорбик помер от голода !"}},
    {"hungry 0", {{hungry, 0}}, {}, {"Зорбик помер от голода !"}},
    {"health 11", {{health, 11}}, {}, {}},
    {"health 10", {{health, 10}}, {}, {"Зорбик помер от плохого здоровья!"}},
    {"hungry and health 10", {{hungry, 10}, {health, 10}}, {}, {"Зорбик помер от голода !"}},
    {"nastr 1", {{nastr, 1}}, {}, {}},
    {"nastr 0", {{nastr, 0}}, {}, {"Зорбик сбежал от плохого настроения"}},
    {"health 10 and nastr 0",
     {{health, 10}, {nastr, 0}},
     {},
     {"Зорбик помер от плохого здоровья!"}},
    {"age 99", {{age, 99}, {know, 100}}, {}, {}},
    {"starvation beats age 100", {{hungry, 10}, {age, 100}}, {}, {"Зорбик помер от голода !"}},
    {"illness beats age 100", {{health, 5}, {age, 100}}, {}, {"Зорбик помер от плохого здоровья!"}},
    {"running away beats age 100",
     {{nastr, 0}, {age, 100}},
     {},
     {"Зорбик сбежал от плохого настроения"}},
    {"len 51 even when wise",
     {{age, 100}, {len, 51}, {know, 100}, {kind, 100}},
     {"Зорбик вырос"},
     {"От лени Зорбик не смог устроиться на работу"}},
    {"len 50, know 79",
     {{age, 100}, {len, 50}, {know, 79}, {kind, 100}},
     {"Зорбик вырос"},
     {"От недостатка знаний Зорбик не смог устроиться на работу"}},
    {"know 80, kind 69",
     {{age, 100}, {len, 50}, {know, 80}, {kind, 69}},
     {"Зорбик вырос"},
     {"Зорбик стал великим взломщиком"}},
    {"know 80, kind 70",
     {{age, 100}, {len, 50}, {know, 80}, {kind, 70}},
     {"Зорбик вырос"},
     {"Зорбик стал великим программистом"}},
    {"lazy beats ignorant",
     {{age, 100}, {len, 100}, {know, 0}},
     {"Зорбик вырос"},
     {"От лени Зорбик не смог устроиться на работу"}},
};

// Each case, checked once: the first condition that holds decides, and the check stops
// itself before it opens any box.
TEST(OutcomeCheck, BoundaryCasesInOrder) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        Game game;
        game.state.setName("Зорбик");
        game.set({{hungry, 50}, {health, 50}, {nastr, 50}, {len, 30}, {know, 0}, {kind, 100}});
        game.set(c.stats);
        std::vector<bool> checkRunningAtBox;
        auto& check = game.host.vtimer(GameTimerId::Timer6);
        game.host.onShowMessage = [&] { checkRunningAtBox.push_back(check.isEnabled()); };
        game.host.onEndGame = [&] { checkRunningAtBox.push_back(check.isEnabled()); };

        game.rules.Timer6Timer();

        EXPECT_EQ(game.host.messages, c.messages);
        EXPECT_EQ(game.host.endings, c.endings);
        EXPECT_EQ(checkRunningAtBox,
                  std::vector<bool>(c.messages.size() + c.endings.size(), false));
        EXPECT_EQ(check.isEnabled(), c.endings.empty());
        EXPECT_TRUE(game.host.videos.empty());
    }
}

// Without a name the texts begin or join with their bare fragments.
TEST(OutcomeCheck, EmptyNameKeepsTheFragmentsSpaces) {
    Game game;
    game.state.setName("");
    game.set({{age, 100}});
    game.rules.Timer6Timer();
    EXPECT_EQ(game.host.messages, Strings{" вырос"});
    EXPECT_EQ(game.host.endings, Strings{"От недостатка знаний  не смог устроиться на работу"});
}

// The verdict reads laziness, knowledge and kindness as they are once the " вырос" box has
// closed, not as they were when it opened.
TEST(OutcomeCheck, VerdictReadsStatsAfterTheBoxCloses) {
    struct Late {
        const char* label;
        std::vector<std::pair<StatId, int>> whileOpen;
        const char* ending;
    };
    const Late cases[] = {
        {"grew lazy", {{len, 51}}, "От лени Программист не смог устроиться на работу"},
        {"learnt enough", {{know, 80}}, "Программист стал великим программистом"},
        {"turned bad", {{know, 80}, {kind, 69}}, "Программист стал великим взломщиком"},
        {"renamed", {}, "От недостатка знаний Зорбик не смог устроиться на работу"},
    };
    for (const Late& c : cases) {
        SCOPED_TRACE(c.label);
        Game game;
        game.set({{age, 100}, {len, 50}, {know, 79}, {kind, 100}});
        game.host.onShowMessage = [&] {
            game.set(c.whileOpen);
            if (c.whileOpen.empty())
                game.state.setName("Зорбик");
        };
        game.rules.Timer6Timer();
        EXPECT_EQ(game.host.messages, Strings{"Программист вырос"});
        EXPECT_EQ(game.host.endings, Strings{c.ending});
    }
}

// While " вырос" is open the pet keeps aging and may starve, but the check is stopped, so
// the grown-up verdict still follows and nothing else.
TEST(OutcomeCheck, AgingUnderTheGrownUpBoxChangesNothing) {
    Game game;
    game.set({{age, 100}, {hungry, 20}});
    game.host.onShowMessage = [&] { game.clock.advance(1000000); };
    game.clock.advance(test::kCheck);
    EXPECT_EQ(game.state.get(hungry), 0);
    EXPECT_EQ(game.state.get(age), 100);
    EXPECT_EQ(game.host.messages, Strings{"Программист вырос"});
    EXPECT_EQ(game.host.endings,
              Strings{"От недостатка знаний Программист не смог устроиться на работу"});
    game.clock.advance(1000000);
    EXPECT_EQ(game.host.endings.size(), 1u);
}

// "Закончить" only sets age to 100; the check decides later.
TEST(OutcomeCheck, FinishSetsAgeOnly) {
    Game game;
    game.set({{age, 37}});
    game.rules.N41Click();
    EXPECT_EQ(game.state.get(age), 100);
    EXPECT_TRUE(game.host.messages.empty());
    EXPECT_TRUE(game.host.endings.empty());
    EXPECT_TRUE(game.host.timer(GameTimerId::Timer6).isEnabled());
}

// An aging tick takes 5 from satiety and mood and adds 1 to age, clamped.
// The check sleeps while no outcome is due, and still ends the game on the very tick a check
// that never sleeps would: after an aging tick due at the same moment, after a command or a
// load in mid-period; a change undone before the tick ends nothing.
TEST(OutcomeCheck, SleepsUntilAnOutcomeIsDueAndEndsOnTheSameTick) {
    struct Step {
        std::uint64_t at; // ms since the start
        std::function<void(Game&)> act;
    };
    struct Scenario {
        const char* label;
        std::vector<Step> steps;
    };
    const auto set = [](StatId stat, int value) {
        return [stat, value](Game& game) { game.state.set(stat, value); };
    };
    const Scenario scenarios[] = {
        {"starved by aging, the check due with the aging tick", {}},
        {"finished in mid-period", {{12345, [](Game& game) { game.rules.N41Click(); }}}},
        {"loaded a dying pet", {{61000, set(health, 3)}}},
        {"fed before the check came", {{13000, set(hungry, 10)}, {15000, set(hungry, 40)}}},
        {"a careful player",
         {{1, [](Game& game) { test::playCarefully(game, test::Goal::programmer); }}}},
    };
    for (const Scenario& scenario : scenarios) {
        struct Result {
            Strings endings;
            std::uint64_t endedAt = 0;
            std::uint64_t checks = 0;
        };
        Result results[2];
        for (bool sleeps : {false, true}) {
            Game game;
            test::VirtualTimer& check = game.host.vtimer(GameTimerId::Timer6);
            check.skipsWhenQuiet = sleeps;
            Result& result = results[sleeps];
            game.host.onEndGame = [&] { result.endedAt = game.clock.now(); };
            for (const Step& step : scenario.steps) {
                game.clock.advance(step.at - game.clock.now());
                step.act(game);
            }
            while (!game.host.gameOver())
                game.clock.advance(1000);
            result.endings = game.host.endings;
            result.checks = check.fired;
        }
        SCOPED_TRACE(scenario.label);
        EXPECT_EQ(results[1].endings, results[0].endings);
        EXPECT_EQ(results[1].endedAt, results[0].endedAt);
        EXPECT_EQ(results[0].checks, results[0].endedAt / test::kCheck); // every check to the end
        EXPECT_EQ(results[1].checks, 1u);                                // the one that found it
    }
}

TEST(OutcomeCheck, DueOnlyWhenTheCheckWouldEndTheGame) {
    Game game;
    const test::VirtualTimer& check = game.host.vtimer(GameTimerId::Timer6);
    EXPECT_TRUE(check.isQuiet());
    for (const Case& c : kCases) {
        game.state.reset();
        game.set(c.stats);
        SCOPED_TRACE(c.label);
        EXPECT_EQ(check.isQuiet(), c.endings.empty());
        EXPECT_EQ(game.rules.outcomeDue(), !c.endings.empty());
    }
}

TEST(Aging, TickWearsThePetDown) {
    struct Tick {
        int hungry, nastr, age;
        int hungryAfter, nastrAfter, ageAfter;
    };
    const Tick cases[] = {{50, 50, 0, 45, 45, 1}, {3, 5, 100, 0, 0, 100}, {100, 4, 99, 95, 0, 100}};
    for (const Tick& t : cases) {
        Game game;
        game.set({{hungry, t.hungry}, {nastr, t.nastr}, {age, t.age}});
        game.rules.Timer4Timer();
        EXPECT_EQ(game.state.get(hungry), t.hungryAfter);
        EXPECT_EQ(game.state.get(nastr), t.nastrAfter);
        EXPECT_EQ(game.state.get(age), t.ageAfter);
        EXPECT_EQ(game.state.get(ves), 10);
        EXPECT_EQ(game.state.get(health), 90);
    }
}

} // namespace
} // namespace zorbik
