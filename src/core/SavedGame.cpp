// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "core/SavedGame.h"

#include "core/Overload.h"

#include <algorithm>

namespace zorbik {

namespace {

// Checks at compile time that kLoadOrder holds the name, the cooldown, every stat and every lesson
// exactly once, and every item once except N30 and N33, which must not appear at all.
constexpr bool holdsEachPartOnce() {
    const auto once = [](const SavedPart& part, bool saved = true) {
        // The saved flag picks the expected count: 1 for a part a save holds, 0 for one it leaves
        // out.
        return std::ranges::count(kLoadOrder, part) == (saved ? 1 : 0);
    };
    if (!once(SavedName{}) || !once(SavedCooldown{}))
        return false;
    for (std::size_t i = 0; i < kStatCount; ++i) {
        if (!once(static_cast<StatId>(i)))
            return false;
    }
    for (std::size_t i = 0; i < kItemCount; ++i) {
        const auto id = static_cast<ItemId>(i);
        if (!once(id, id != ItemId::N30 && id != ItemId::N33))
            return false;
    }
    for (std::size_t i = 0; i < kLessonCount; ++i) {
        if (!once(static_cast<LessonId>(i)))
            return false;
    }
    return true;
}
static_assert(holdsEachPartOnce(), "a load puts every saved part in place, and once");

// kSavedItemCount for an item no save holds.
std::size_t slotOf(ItemId id) {
    // find gives end() when the id is absent, so the difference equals the array's size.
    return static_cast<std::size_t>(std::ranges::find(kSavedItems, id) - kSavedItems.begin());
}

} // namespace

bool SavedGame::item(ItemId id) const {
    // at() turns the one-past-the-end slot of N30 or N33 into std::out_of_range rather than
    // reading past the array.
    return items.at(slotOf(id));
}

bool& SavedGame::item(ItemId id) {
    return items.at(slotOf(id));
}

SavedGame savedGameOf(const PetState& state, bool read5) {
    SavedGame game;
    game.name = state.name();
    for (const StatInfo& stat : kStats)
        game.stats[index(stat.id)] = state.get(stat.id);
    game.read5 = read5;
    // Items go by slot in kSavedItems order, while stats and lessons below are indexed by their
    // ids.
    for (std::size_t i = 0; i < kSavedItems.size(); ++i)
        game.items[i] = state.isEnabled(kSavedItems[i]);
    for (const LessonInfo& lesson : kLessons)
        game.lessons[index(lesson.id)] = state.lessonDone(lesson.id);
    return game;
}

void applySavedGame(const SavedGame& game, PetState& state, Timer& timer5) {
    // Applying in kLoadOrder fixes the order in which observers hear each change.
    for (const SavedPart& part : kLoadOrder) {
        std::visit(Overload{
                       [&](SavedName) { state.setName(game.name); },
                       [&](StatId id) { state.set(id, game.stats[index(id)]); },
                       [&](SavedCooldown) { timer5.setEnabled(game.read5); },
                       [&](ItemId id) {
                           state.setEnabled(id, game.item(id));
                           // N30 is never saved, so it takes N13's saved flag right after N13 is
                           // set.
                           if (id == ItemId::N13)
                               state.setEnabled(ItemId::N30, game.item(id));
                       },
                       [&](LessonId id) { state.setLessonDone(id, game.lessons[index(id)]); },
                   },
                   part);
    }
}

} // namespace zorbik
