// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "core/Rules.h"

#include "core/IdTable.h"

#include <initializer_list>
#include <optional>

namespace zorbik {

namespace {

using enum StatId;
using I = ItemId;

// Copies the listed changes and gates into the row's fixed arrays and counts them as it goes. The
// defaults give a row with no follow-up, no gates and no lesson.
constexpr CommandRow row(CommandId id, const char* objectName, const char* animation,
                         std::initializer_list<StatChange> changes, Then then = Then::nothing,
                         std::initializer_list<ItemId> gates = {},
                         std::optional<LessonId> lesson = std::nullopt) {
    // Fields in order: id, gauge-free object name, animation, changes and their count, follow-up,
    // lesson, gates and their count.
    CommandRow r{id, objectName, animation, {}, 0, then, lesson, {}, 0};
    for (const StatChange& change : changes)
        r.changes[r.changeCount++] = change;
    for (ItemId gate : gates)
        r.gates[r.gateCount++] = gate;
    return r;
}

// This is the only way a row gets a lesson, and it always pairs the lesson with Then::lesson,
// which keeps the rule checked below.
constexpr CommandRow lessonRow(CommandId id, const char* objectName, const char* animation,
                               std::initializer_list<StatChange> changes, LessonId lesson,
                               std::initializer_list<ItemId> gates) {
    return row(id, objectName, animation, changes, Then::lesson, gates, lesson);
}

} // namespace

// "Обучать" is N13; "Знания по ПК" N17, with "Программирование" N19 and "Взлом" N20 in it.
constexpr std::array<CommandRow, kCommandCount> kCommands{{
    row(CommandId::N5, "N5", "EAT1", {{ves, 1}, {nastr, 1}, {hungry, 10}}, Then::overeatingDraw),
    row(CommandId::N6, "N6", "EAT2", {{ves, 1}, {nastr, 1}, {hungry, 5}, {health, 3}}),
    row(CommandId::N7, "N7", "EAT3", {{health, -1}, {nastr, 3}, {hungry, 1}, {len, 1}}),
    row(CommandId::N8, "N8", "DRINK", {{hungry, 1}, {health, 1}, {nastr, 1}}),
    row(CommandId::N9, "N9", "DRINK", {{hungry, 1}, {nastr, 1}}),
    row(CommandId::N11, "N11", "DOKTOR", {{health, 10}, {len, 1}, {nastr, -3}}),
    row(CommandId::N12, "N12", "DOKTOR", {{health, 50}, {nastr, -5}}),
    lessonRow(CommandId::N15, "N15", "READ", {{know, 4}, {len, -1}, {nastr, -1}}, LessonId::N15,
              {I::N13, I::N15}),
    lessonRow(CommandId::N16, "N16", "WRITE", {{know, 4}, {len, -1}, {nastr, -1}}, LessonId::N16,
              {I::N13, I::N16}),
    lessonRow(CommandId::DOS1, "DOS1", "PC", {{know, 4}, {health, -1}, {len, -1}}, LessonId::DOS1,
              {I::N13, I::N17, I::DOS1}),
    lessonRow(CommandId::Windows1, "Windows1", "PC", {{know, 4}, {health, -1}, {len, -1}},
              LessonId::Windows1, {I::N13, I::N17, I::Windows1}),
    lessonRow(CommandId::Basic1, "Basic1", "PC", {{know, 4}, {health, -1}, {len, -1}, {nastr, 1}},
              LessonId::Basic1, {I::N13, I::N17, I::N19, I::Basic1}),
    lessonRow(CommandId::C1, "C1", "PC", {{know, 4}, {health, -1}, {len, -1}, {nastr, 1}},
              LessonId::C1, {I::N13, I::N17, I::N19, I::C1}),
    lessonRow(CommandId::Delphi1, "Delphi1", "PC", {{know, 4}, {health, -1}, {len, -1}, {nastr, 1}},
              LessonId::Delphi1, {I::N13, I::N17, I::N19, I::Delphi1}),
    lessonRow(CommandId::Assembler1, "Assembler1", "PC",
              {{know, 4}, {health, -2}, {len, -1}, {nastr, 1}}, LessonId::Assembler1,
              {I::N13, I::N17, I::N19, I::Assembler1}),
    lessonRow(CommandId::N21, "N21", "PC",
              {{know, 4}, {health, -2}, {len, -1}, {nastr, 2}, {kind, -5}}, LessonId::N21,
              {I::N13, I::N17, I::N20, I::N21}),
    lessonRow(CommandId::N22, "N22", "PC",
              {{know, 4}, {health, -2}, {len, -1}, {nastr, 2}, {kind, -5}}, LessonId::N22,
              {I::N13, I::N17, I::N20, I::N22}),
    lessonRow(CommandId::N23, "N23", "PC",
              {{know, 4}, {health, -2}, {len, -1}, {nastr, 2}, {kind, -10}}, LessonId::N23,
              {I::N13, I::N17, I::N20, I::N23}),
    lessonRow(CommandId::Internet1, "Internet1", "PC",
              {{know, 4}, {health, -2}, {len, -1}, {nastr, 2}, {kind, -5}}, LessonId::Internet1,
              {I::N13, I::N17, I::N20, I::Internet1}),
    row(CommandId::N28, "N28", "TV", {{health, -2}, {len, 1}, {nastr, 5}}),
    row(CommandId::N29, "N29", "TV", {{health, -2}, {len, 3}, {nastr, 5}, {kind, 1}}),
    row(CommandId::N30, "N30", "TV", {{know, 1}, {health, -1}, {nastr, 1}}, Then::learningCooldown,
        {I::N30}),
    row(CommandId::N31, "N31", "TV",
        {{know, -5}, {health, -5}, {len, 10}, {nastr, 10}, {kind, -10}}),
    row(CommandId::N33, "N33", "RUN", {{health, 1}, {len, -1}, {nastr, 1}}, Then::walkCooldown,
        {I::N33}),
    row(CommandId::QuakeII1, "QuakeII1", "PC", {{health, -3}, {len, 3}, {nastr, 5}, {kind, -10}}),
    row(CommandId::N36, "N36", "N1", {{len, -3}, {nastr, -5}, {kind, 5}}),
}};

// For each lesson, lists the items that its second taking enables. Windows1 opens both N19 and
// N20, and the later lessons open nothing.
constexpr std::array<LessonBranch, kLessonCount> kLessonTree{{
    {LessonId::N15, {I::N16}, 1},
    {LessonId::N16, {I::N17}, 1},
    {LessonId::DOS1, {I::Windows1}, 1},
    {LessonId::Windows1, {I::N19, I::N20}, 2},
    {LessonId::Basic1, {}, 0},
    {LessonId::C1, {}, 0},
    {LessonId::Delphi1, {}, 0},
    {LessonId::Assembler1, {}, 0},
    {LessonId::N21, {}, 0},
    {LessonId::N22, {}, 0},
    {LessonId::N23, {}, 0},
    {LessonId::Internet1, {}, 0},
}};

namespace {

static_assert(inIdOrder(kCommands, &CommandRow::id) &&
                  inIdOrder(kLessonTree, &LessonBranch::lesson),
              "the rules look rows up by id");

// Checks the rule in both directions. choose() dereferences command.lesson only for Then::lesson,
// so this keeps that dereference on an engaged optional.
constexpr bool lessonsOnlyOnLessonRows() {
    for (const CommandRow& command : kCommands) {
        if (command.lesson.has_value() != (command.then == Then::lesson))
            return false;
    }
    return true;
}
static_assert(lessonsOnlyOnLessonRows(), "a lesson row names its lesson, and no other row does");

// Outcome sentences, %1 the pet's name; in Russian each is the name joined to the words
// around it, which carry their own spaces.
constexpr const char* kBurst = ZORBIK_TRANSLATE_NOOP("Rules", "%1 лопнул от переедания !");
constexpr const char* kStarved = ZORBIK_TRANSLATE_NOOP("Rules", "%1 помер от голода !");
constexpr const char* kSickened = ZORBIK_TRANSLATE_NOOP("Rules", "%1 помер от плохого здоровья!");
constexpr const char* kRanAway = ZORBIK_TRANSLATE_NOOP("Rules", "%1 сбежал от плохого настроения");
constexpr const char* kGrewUp = ZORBIK_TRANSLATE_NOOP("Rules", "%1 вырос");
constexpr const char* kLazy =
    ZORBIK_TRANSLATE_NOOP("Rules", "От лени %1 не смог устроиться на работу");
constexpr const char* kIgnorant =
    ZORBIK_TRANSLATE_NOOP("Rules", "От недостатка знаний %1 не смог устроиться на работу");
constexpr const char* kHacker = ZORBIK_TRANSLATE_NOOP("Rules", "%1 стал великим взломщиком");
constexpr const char* kProgrammer = ZORBIK_TRANSLATE_NOOP("Rules", "%1 стал великим программистом");

// The bound is inclusive: a satiety of 10 ends the game and 11 does not. outcomeDue and
// Timer6Timer both use it.
constexpr int kFatalAtMost = 10; // satiety or health this low ends the game

// The grown-up pet's verdict, tried in this order.
constexpr int kLazyAbove = 50;     // laziness past this and the pet finds no job
constexpr int kIgnorantBelow = 80; // knowledge short of this and it finds none either
constexpr int kHackerBelow = 70;   // kindness short of this makes a hacker, not a programmer

// host_.random(10) gives 0..9, and only 0 and 1 burst the pet. The draw happens only when satiety
// is full after a meal.
constexpr int kBurstBelow = 2; // of ten: a one-in-five chance
constexpr int kBurstDraws = 10;

// At 1 age point per tick, age climbs from 0 to 100 in 100 ticks. At the starting 50 000 ms period
// that is about 83 minutes.
constexpr std::array<StatChange, 3> kAging{{{hungry, -5}, {nastr, -5}, {age, 1}}};

} // namespace

// Every item on the command's path must be enabled. A lesson's path includes its own item, so a
// lesson closed by takeLesson can no longer be chosen. A row with no gates is always reachable.
bool isReachable(const PetState& state, CommandId id) {
    for (ItemId gate : info(id).path()) {
        if (!state.isEnabled(gate))
            return false;
    }
    return true;
}

// Registers first, then sets Timer6 quiet or awake from the starting stats. From then on, every
// stat change re-decides it through statChanged.
Rules::Rules(PetState& state, Host& host) : state_(state), host_(host) {
    state_.addObserver(this);
    quietCheckUnlessDue();
}

// Unregisters so that PetState never calls a destroyed Rules.
Rules::~Rules() {
    state_.removeObserver(this);
}

void Rules::statChanged(StatId, int) {
    quietCheckUnlessDue();
}

void Rules::quietCheckUnlessDue() {
    host_.timer(GameTimerId::Timer6).setQuiet(!outcomeDue());
}

// These tests mirror the branches of Timer6Timer. If the two disagree, the check could sleep while
// an outcome is due, or tick with nothing to do.
bool Rules::outcomeDue() const {
    return state_.get(hungry) <= kFatalAtMost || state_.get(health) <= kFatalAtMost ||
           state_.get(nastr) == kStatMin || state_.get(age) == kStatMax;
}

// An unreachable command returns false and changes nothing.
bool Rules::choose(CommandId id) {
    if (!isReachable(state_, id))
        return false;
    const CommandRow& command = info(id);
    host_.video(command.animation);
    const std::span<const StatChange> changes = command.statChanges();
    // Stats change before the follow-up runs, so overeatingDraw sees the satiety after the meal.
    // For example, N5 on a satiety of 95 clamps to 100 and then draws.
    state_.applyStatChanges(changes.data(), changes.data() + changes.size());
    switch (command.then) {
    case Then::nothing:
        break;
    case Then::lesson:
        takeLesson(*command.lesson);
        break;
    case Then::learningCooldown:
        startLearningCooldown();
        break;
    case Then::walkCooldown:
        startWalkCooldown();
        break;
    case Then::overeatingDraw:
        overeatingDraw();
        break;
    }
    return true;
}

// The first taking only marks the lesson done. The second, for example of N15, disables N15 and
// enables N16. Both takings start the learning cooldown.
void Rules::takeLesson(LessonId lesson) {
    // The second taking closes the lesson and opens what comes after it.
    if (state_.lessonDone(lesson)) {
        state_.setEnabled(info(lesson).item, false);
        for (ItemId next : kLessonTree[index(lesson)].opens())
            state_.setEnabled(next, true);
    }
    state_.setLessonDone(lesson, true);
    startLearningCooldown();
}

void Rules::startLearningCooldown() {
    // Enabling a running cooldown keeps its phase, so the lock still ends on time.
    host_.timer(GameTimerId::Timer5).enable();
    // Disabling N13 closes every lesson, because each lesson's path starts with N13. N30 is gated
    // on its own item.
    state_.setEnabled(ItemId::N13, false);
    state_.setEnabled(ItemId::N30, false);
}

// N33 stays disabled until Timer8Timer re-enables it.
void Rules::startWalkCooldown() {
    state_.setEnabled(ItemId::N33, false);
    host_.timer(GameTimerId::Timer8).enable();
}

void Rules::overeatingDraw() {
    // Only an exactly full satiety risks the draw, so 99 after a meal is always survived.
    if (state_.get(hungry) != kStatMax)
        return;
    if (host_.random(kBurstDraws) < kBurstBelow)
        endGame(Sentence{kBurst, state_.name()});
}

void Rules::Timer4Timer() {
    // Each of the three changes goes through set(). A drop that makes an outcome due therefore
    // wakes the check at once.
    state_.applyStatChanges(kAging.data(), kAging.data() + kAging.size());
}

// The timer disables itself, so each cooldown lasts for a single tick.
void Rules::Timer5Timer() {
    state_.setEnabled(ItemId::N13, true);
    state_.setEnabled(ItemId::N30, true);
    host_.timer(GameTimerId::Timer5).disable();
}

void Rules::Timer8Timer() {
    state_.setEnabled(ItemId::N33, true);
    host_.timer(GameTimerId::Timer8).disable();
}

// Only the first matching outcome runs, in the order starvation, health, mood, age. If none is
// due, nothing happens.
void Rules::Timer6Timer() {
    // The check stops itself before any box, so no second check opens one on top.
    Timer& check = host_.timer(GameTimerId::Timer6);
    if (state_.get(hungry) <= kFatalAtMost) {
        check.disable();
        endGame(Sentence{kStarved, state_.name()});
    } else if (state_.get(health) <= kFatalAtMost) {
        check.disable();
        endGame(Sentence{kSickened, state_.name()});
    } else if (state_.get(nastr) == kStatMin) {
        check.disable();
        endGame(Sentence{kRanAway, state_.name()});
    } else if (state_.get(age) == kStatMax) {
        check.disable();
        announceGrownUp();
    }
}

// The verdicts are tried in order: laziness, then knowledge, then kindness. For example, laziness
// 40, knowledge 85 and kindness 60 gives the hacker ending.
void Rules::announceGrownUp() {
    showMessage(Sentence{kGrewUp, state_.name()});
    // Read only now: the pet went on living while the box was open.
    const std::string& name = state_.name();
    if (state_.get(len) > kLazyAbove)
        endGame(Sentence{kLazy, name});
    else if (state_.get(know) < kIgnorantBelow)
        endGame(Sentence{kIgnorant, name});
    else if (state_.get(kind) < kHackerBelow)
        endGame(Sentence{kHacker, name});
    else
        endGame(Sentence{kProgrammer, name});
}

// Setting age to full goes through set(), which wakes Timer6, so the grown-up outcome comes at its
// next tick.
void Rules::N41Click() {
    state_.set(age, kStatMax);
}

void Rules::showMessage(const Sentence& sentence) {
    // No message opens once the game is over.
    if (!over_)
        host_.showMessage(sentence);
}

// The outcome is shown first, and quitting follows only after its box has been closed.
void Rules::endGame(const Sentence& sentence) {
    if (over_)
        return;
    host_.endGame(sentence);
    quit();
}

void Rules::quit() {
    if (over_)
        return;
    // over_ is set before the host is asked, so host_.quit() runs once, as Host requires.
    over_ = true;
    host_.quit();
}

} // namespace zorbik
