// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/PetState.h"
#include "core/Timer.h"

#include <array>
#include <cstddef>
#include <string>
#include <variant>

namespace zorbik {

// A part of a saved game: the pet's name, a stat, whether the learning cooldown (Timer5)
// runs, an item's enabled flag or a lesson taken.
struct SavedName {
    friend constexpr bool operator==(SavedName, SavedName) = default;
};
struct SavedCooldown {
    friend constexpr bool operator==(SavedCooldown, SavedCooldown) = default;
};
using SavedPart = std::variant<SavedName, StatId, SavedCooldown, ItemId, LessonId>;

// Every item but N30, which always follows N13, and the walk's N33, which a load leaves alone.
inline constexpr std::size_t kSavedItemCount = kItemCount - 2;

// The order a saved game is applied in, which is the order observers hear its changes (the
// screen reader names the changed gauges so), and so the order a load reads the values in:
// its error names the first bad value there.
inline constexpr std::array<SavedPart, 2 + kStatCount + kSavedItemCount + kLessonCount> kLoadOrder{{
    SavedName{},
    // The stats.
    StatId::age,
    StatId::kind,
    StatId::nastr,
    StatId::len,
    StatId::health,
    StatId::know,
    StatId::hungry,
    StatId::ves,
    SavedCooldown{},
    // The items.
    ItemId::N20,
    ItemId::N19,
    ItemId::Windows1,
    ItemId::DOS1,
    ItemId::N17,
    ItemId::N16,
    ItemId::N15,
    ItemId::N13,
    ItemId::N21,
    ItemId::N22,
    ItemId::N23,
    ItemId::Basic1,
    ItemId::C1,
    ItemId::Delphi1,
    ItemId::Assembler1,
    ItemId::Internet1,
    // The lessons.
    LessonId::N15,
    LessonId::N16,
    LessonId::DOS1,
    LessonId::Windows1,
    LessonId::C1,
    LessonId::Basic1,
    LessonId::Assembler1,
    LessonId::Delphi1,
    LessonId::N21,
    LessonId::N22,
    LessonId::N23,
    LessonId::Internet1,
}};

// The saved items in load order.
inline constexpr std::array<ItemId, kSavedItemCount> kSavedItems = [] {
    std::array<ItemId, kSavedItemCount> items{};
    std::size_t next = 0;
    for (const SavedPart& part : kLoadOrder) {
        // Not get_if: under GCC's null sanitizer its pointer test is no constant expression.
        if (std::holds_alternative<ItemId>(part))
            items.at(next++) = std::get<ItemId>(part);
    }
    return items;
}();

// What a save holds. Plain data, so the store never sees the game or its timers.
struct SavedGame {
    std::string name;                          // UTF-8
    std::array<int, kStatCount> stats{};       // by index(StatId)
    bool read5 = false;                        // the learning cooldown (Timer5) is running
    std::array<bool, kSavedItemCount> items{}; // in kSavedItems order
    std::array<bool, kLessonCount> lessons{};  // by index(LessonId)

    // Throw std::out_of_range for N30 and N33, which no save holds.
    bool item(ItemId id) const;
    bool& item(ItemId id);

    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// The game as a save keeps it, with whether the learning cooldown is running.
SavedGame savedGameOf(const PetState& state, bool read5);

// Puts a saved game in place, in load order, N30 right after N13. A stopped cooldown starts
// a full period; a running one keeps its phase.
void applySavedGame(const SavedGame& game, PetState& state, Timer& timer5);

} // namespace zorbik
