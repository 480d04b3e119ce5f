// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/Host.h"
#include "core/PetState.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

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

constexpr std::size_t index(CommandId id) {
    return static_cast<std::size_t>(id);
}

// What a command does after its stat changes.
enum class Then { nothing, lesson, learningCooldown, walkCooldown, overeatingDraw };

inline constexpr std::size_t kMaxStatChanges = 5;
inline constexpr std::size_t kMaxGates = 4;

// One command as data. A row never names a stat twice, and its changes are applied in
// the order written.
struct CommandRow {
    CommandId id;
    const char* objectName; // menu item
    const char* animation;  // strip name
    std::array<StatChange, kMaxStatChanges> changes;
    std::size_t changeCount;
    Then then;
    std::optional<LessonId> lesson; // exactly when then == Then::lesson
    // The lockable items on the way to this command, outermost submenu first and the
    // item itself last; the command can be chosen only while all of them are enabled.
    std::array<ItemId, kMaxGates> gates;
    std::size_t gateCount;

    std::span<const StatChange> statChanges() const { return {changes.data(), changeCount}; }
    std::span<const ItemId> path() const { return {gates.data(), gateCount}; }
};

// In CommandId order, so kCommands[index(id)].id == id.
extern const std::array<CommandRow, kCommandCount> kCommands;

inline const CommandRow& info(CommandId id) {
    return kCommands[index(id)];
}

// What a lesson opens on its second taking, in the order it opens them.
struct LessonBranch {
    LessonId lesson;
    std::array<ItemId, 2> opensItems;
    std::size_t openCount;

    std::span<const ItemId> opens() const { return {opensItems.data(), openCount}; }
};

// In LessonId order.
extern const std::array<LessonBranch, kLessonCount> kLessonTree;

// Whether the player can reach the command in the menu right now.
bool isReachable(const PetState& state, CommandId id);

// The game's rules over the pet, run by a host.
class Rules : private PetStateObserver {
public:
    // The host's timers must exist already: the outcome check is told at once whether it
    // has anything to find.
    Rules(PetState& state, Host& host);
    ~Rules() override;
    Rules(const Rules&) = delete;
    Rules& operator=(const Rules&) = delete;

    // Runs one menu command if the player can reach it now; false, changing nothing, if not.
    // Whatever asked for it (mouse, keyboard, a screen reader), a locked path stays locked.
    bool choose(CommandId id);
    void Timer4Timer(); // aging
    void Timer5Timer(); // learning cooldown over
    void Timer6Timer(); // outcome check
    void Timer8Timer(); // walk cooldown over
    void N41Click();    // "Закончить"

    // Whether the outcome check would end the game if it ticked now.
    bool outcomeDue() const;

    // The rules open their boxes through these, and none opens once the game is over. The
    // game is over only once an outcome box has closed, and the host is then asked to quit:
    // while the first is open the pet lives on, and a second outcome can open over it.
    void showMessage(const Sentence& sentence);
    void endGame(const Sentence& sentence);
    // A text given whole, shown as it stands in every language.
    void showMessage(const std::string& text) { showMessage(Sentence::asItStands(text)); }
    void endGame(const std::string& text) { endGame(Sentence::asItStands(text)); }
    // The player's own quit: over at once, without a box.
    void quit();
    bool gameOver() const { return over_; }

private:
    // The check finds nothing while no outcome is due, so until a stat changes to make one
    // due it sleeps, keeping its phase: it then ends the game on the tick it would have.
    void statChanged(StatId id, int value) override;
    void quietCheckUnlessDue();
    void takeLesson(LessonId lesson);
    void startLearningCooldown();
    void startWalkCooldown();
    void overeatingDraw();
    void announceGrownUp();

    PetState& state_;
    Host& host_;
    bool over_ = false;
};

} // namespace zorbik
