// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/Texts.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorbik {

// The eight stats, named after the gauges that show them.
enum class StatId { ves, hungry, know, health, len, nastr, kind, age };
inline constexpr std::size_t kStatCount = 8;

// The twelve lessons, named after their menu items.
enum class LessonId {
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
    Internet1
};
inline constexpr std::size_t kLessonCount = 12;

// The menu items whose enabled flag the rules change; every other item is always enabled.
enum class ItemId {
    N13,
    N30,
    N15,
    N16,
    N17,
    DOS1,
    Windows1,
    N19,
    Basic1,
    C1,
    Delphi1,
    Assembler1,
    N20,
    N21,
    N22,
    N23,
    Internet1,
    N33
};
inline constexpr std::size_t kItemCount = 18;

inline constexpr int kStatMin = 0;
inline constexpr int kStatMax = 100;

struct StatInfo {
    StatId id;
    const char* objectName; // gauge name
    const char* caption;    // label above the gauge (UTF-8)
    const char* hint;       // gauge tool-tip (UTF-8)
    int start;
};

struct LessonInfo {
    LessonId id;
    ItemId item;
};

struct ItemInfo {
    ItemId id;
    const char* objectName;
    bool enabledAtStart;
};

// Tables in enum order, so kStats[index(id)].id == id.
extern const std::array<StatInfo, kStatCount> kStats;
extern const std::array<LessonInfo, kLessonCount> kLessons;
extern const std::array<ItemInfo, kItemCount> kItems;

constexpr std::size_t index(StatId id) {
    return static_cast<std::size_t>(id);
}
constexpr std::size_t index(LessonId id) {
    return static_cast<std::size_t>(id);
}
constexpr std::size_t index(ItemId id) {
    return static_cast<std::size_t>(id);
}

inline const StatInfo& info(StatId id) {
    return kStats[index(id)];
}
inline const LessonInfo& info(LessonId id) {
    return kLessons[index(id)];
}
inline const ItemInfo& info(ItemId id) {
    return kItems[index(id)];
}

// The pet's name until the player gives one, in the language of the game (the window
// translates it for a new pet).
inline constexpr std::string_view kStartName = ZORBIK_TRANSLATE_NOOP("PetState", "Программист");

struct StatChange {
    StatId stat;
    int delta;
};

// Everything that wants to follow the pet: gauges, menu items, the name field.
class PetStateObserver {
public:
    virtual ~PetStateObserver() = default;
    virtual void statChanged(StatId, int /*value*/) {}
    virtual void enabledChanged(ItemId, bool /*enabled*/) {}
    virtual void nameChanged(const std::string& /*name*/) {}
};

// The one record of the pet. Every stat write is clamped to 0..100, and observers hear
// only of real changes, so a gauge never repaints for nothing.
class PetState {
public:
    PetState();

    int get(StatId id) const { return stats_[index(id)]; }
    void set(StatId id, int value);
    void applyStatChanges(const StatChange* begin, const StatChange* end);

    const std::string& name() const { return name_; }
    void setName(std::string name);

    bool lessonDone(LessonId id) const { return lessons_[index(id)]; }
    void setLessonDone(LessonId id, bool done) { lessons_[index(id)] = done; }

    bool isEnabled(ItemId id) const { return enabled_[index(id)]; }
    void setEnabled(ItemId id, bool enabled);

    // Stats back to their starting values; name, flags and availability are left alone.
    void reset();

    void addObserver(PetStateObserver* observer);
    void removeObserver(PetStateObserver* observer);

private:
    // By index, not by iterator: an observer may add another while it is told, and
    // copying the list would cost an allocation on every stat change.
    template <typename F> void notify(F&& tell) {
        for (std::size_t i = 0; i < observers_.size(); ++i)
            tell(*observers_[i]);
    }

    std::array<int, kStatCount> stats_{};
    std::array<bool, kLessonCount> lessons_{};
    std::array<bool, kItemCount> enabled_{};
    std::string name_;
    std::vector<PetStateObserver*> observers_;
};

} // namespace zorbik
