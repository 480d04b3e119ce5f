// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "core/PetState.h"

#include "core/IdTable.h"
#include "core/Texts.h"

#include <algorithm>

namespace zorbik {

// The rows are in StatId order. The last field is the value that the constructor and reset() give
// each stat.
constexpr std::array<StatInfo, kStatCount> kStats{{
    {StatId::ves, "ves", ZORBIK_TRANSLATE_NOOP("PetState", "Вес"),
     ZORBIK_TRANSLATE_NOOP("PetState", "Вес в процентах от нормы"), 10},
    {StatId::hungry, "hungry", ZORBIK_TRANSLATE_NOOP("PetState", "Сытость"),
     ZORBIK_TRANSLATE_NOOP("PetState", "Сытость в процентах от нормы"), 50},
    {StatId::know, "know", ZORBIK_TRANSLATE_NOOP("PetState", "Знания"),
     ZORBIK_TRANSLATE_NOOP("PetState", "Знания в процентах от нормы"), 0},
    {StatId::health, "health", ZORBIK_TRANSLATE_NOOP("PetState", "Здоровье"),
     ZORBIK_TRANSLATE_NOOP("PetState", "Здоровье в процентах от нормы"), 90},
    {StatId::len, "len", ZORBIK_TRANSLATE_NOOP("PetState", "Лень"),
     ZORBIK_TRANSLATE_NOOP("PetState", "Лень : проценты до бездельника "), 30},
    {StatId::nastr, "nastr", ZORBIK_TRANSLATE_NOOP("PetState", "Настроение"),
     ZORBIK_TRANSLATE_NOOP("PetState", "Настроение в процентах от нормы"), 50},
    {StatId::kind, "kind", ZORBIK_TRANSLATE_NOOP("PetState", "Доброта"),
     ZORBIK_TRANSLATE_NOOP("PetState", "Доброта в процентах от нормы"), 100},
    {StatId::age, "age", ZORBIK_TRANSLATE_NOOP("PetState", "Выращен на"),
     ZORBIK_TRANSLATE_NOOP("PetState", "Возраст в процентах до окончания игры"), 0},
}};

// Each lesson is paired with the menu item that its second taking disables in Rules::takeLesson.
constexpr std::array<LessonInfo, kLessonCount> kLessons{{
    {LessonId::N15, ItemId::N15},
    {LessonId::N16, ItemId::N16},
    {LessonId::DOS1, ItemId::DOS1},
    {LessonId::Windows1, ItemId::Windows1},
    {LessonId::Basic1, ItemId::Basic1},
    {LessonId::C1, ItemId::C1},
    {LessonId::Delphi1, ItemId::Delphi1},
    {LessonId::Assembler1, ItemId::Assembler1},
    {LessonId::N21, ItemId::N21},
    {LessonId::N22, ItemId::N22},
    {LessonId::N23, ItemId::N23},
    {LessonId::Internet1, ItemId::Internet1},
}};

// The bool is only the starting value. The constructor copies it, and reset() does not restore it.
constexpr std::array<ItemInfo, kItemCount> kItems{{
    {ItemId::N13, "N13", true},
    {ItemId::N30, "N30", true},
    {ItemId::N15, "N15", true},
    {ItemId::N16, "N16", false},
    {ItemId::N17, "N17", false},
    {ItemId::DOS1, "DOS1", true},
    {ItemId::Windows1, "Windows1", false},
    {ItemId::N19, "N19", false},
    {ItemId::Basic1, "Basic1", true},
    {ItemId::C1, "C1", true},
    {ItemId::Delphi1, "Delphi1", true},
    {ItemId::Assembler1, "Assembler1", true},
    {ItemId::N20, "N20", false},
    {ItemId::N21, "N21", true},
    {ItemId::N22, "N22", true},
    {ItemId::N23, "N23", true},
    {ItemId::Internet1, "Internet1", true},
    {ItemId::N33, "N33", true},
}};

// inIdOrder runs at compile time, so a row out of step with its enum stops the build, where info()
// would otherwise return the wrong row.
static_assert(inIdOrder(kStats, &StatInfo::id) && inIdOrder(kLessons, &LessonInfo::id) &&
                  inIdOrder(kItems, &ItemInfo::id),
              "the pet's tables are looked up by id");

// The constructor sets the values without telling anyone, because no observer can be registered
// yet. lessons_ starts all false from its initializer.
PetState::PetState() : name_(kStartName) {
    for (const ItemInfo& item : kItems)
        enabled_[index(item.id)] = item.enabledAtStart;
    for (const StatInfo& stat : kStats)
        stats_[index(stat.id)] = stat.start;
}

// The value is clamped before it is compared. So set(hungry, 130) on a satiety of 100 stores
// nothing and tells no one.
void PetState::set(StatId id, int value) {
    const int clamped = std::clamp(value, kStatMin, kStatMax);
    int& stored = stats_[index(id)];
    if (stored == clamped)
        return;
    stored = clamped;
    // The value is stored before observers are told, so an observer that calls get(), as
    // Rules::outcomeDue does, sees the new value.
    notify([&](PetStateObserver& o) { o.statChanged(id, clamped); });
}

// Each change goes through set() in turn, so observers hear each one separately and a later delta
// starts from the already clamped value. For example, satiety 98 with +10 becomes 100.
void PetState::applyStatChanges(const StatChange* begin, const StatChange* end) {
    for (const StatChange* change = begin; change != end; ++change) {
        // Summed wide so that no delta can overflow before it is clamped.
        const long long sum = static_cast<long long>(get(change->stat)) + change->delta;
        set(change->stat, static_cast<int>(std::clamp<long long>(sum, kStatMin, kStatMax)));
    }
}

// Takes the name by value and moves it in. Observers receive a reference to the stored name_.
void PetState::setName(std::string name) {
    if (name == name_)
        return;
    name_ = std::move(name);
    notify([&](PetStateObserver& o) { o.nameChanged(name_); });
}

// Follows the same pattern as set(): an unchanged flag is neither stored nor reported.
void PetState::setEnabled(ItemId id, bool enabled) {
    bool& stored = enabled_[index(id)];
    if (stored == enabled)
        return;
    stored = enabled;
    notify([&](PetStateObserver& o) { o.enabledChanged(id, enabled); });
}

// Going through set() means observers hear only of stats that actually move back.
void PetState::reset() {
    for (const StatInfo& stat : kStats)
        set(stat.id, stat.start);
}

// Only the raw pointer is kept, and PetState never deletes it. Adding the same observer twice
// makes it hear each change twice.
void PetState::addObserver(PetStateObserver* observer) {
    observers_.push_back(observer);
}

void PetState::removeObserver(PetStateObserver* observer) {
    // The erase-remove pair drops every copy of the pointer. A pointer that is not in the list
    // leaves it unchanged.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

} // namespace zorbik
