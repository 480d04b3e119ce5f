// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "core/SavedGame.h"

#include <algorithm>

namespace zorbik {

namespace {

// kSavedItemCount for an item no save holds.
std::size_t slotOf(ItemId id) {
    return static_cast<std::size_t>(std::ranges::find(kSavedItems, id) - kSavedItems.begin());
}

} // namespace

bool SavedGame::item(ItemId id) const {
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
    for (std::size_t i = 0; i < kSavedItems.size(); ++i)
        game.items[i] = state.isEnabled(kSavedItems[i]);
    for (const LessonInfo& lesson : kLessons)
        game.lessons[index(lesson.id)] = state.lessonDone(lesson.id);
    return game;
}

void applySavedGame(const SavedGame& game, PetState& state, Timer& timer5) {
    state.setName(game.name);
    for (const StatId id : kStatsInLoadOrder)
        state.set(id, game.stats[index(id)]);
    timer5.setEnabled(game.read5);
    for (std::size_t i = 0; i < kSavedItems.size(); ++i) {
        state.setEnabled(kSavedItems[i], game.items[i]);
        if (kSavedItems[i] == ItemId::N13)
            state.setEnabled(ItemId::N30, game.items[i]);
    }
    for (const LessonId id : kLessonsInLoadOrder)
        state.setLessonDone(id, game.lessons[index(id)]);
}

} // namespace zorbik
