// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "core/PetState.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace zorbik {
namespace {

// Flattens one notification into a label and an int so a test can compare a whole sequence with
// the defaulted ==. Flags become 1 or 0, and name changes keep their text in the label and carry
// 0.
struct Event {
    std::string what;
    int value;
    bool operator==(const Event&) const = default;
};

// Writes down every notification, so a test can see what was told and in what order.
struct Recorder : PetStateObserver {
    // Notifications in the order the state sent them.
    std::vector<Event> events;
    void statChanged(StatId id, int value) override {
        // Labels use info(id).objectName, so the expected lists below name stats by those strings,
        // such as "hungry".
        events.push_back({info(id).objectName, value});
    }
    void enabledChanged(ItemId id, bool enabled) override {
        // true is stored as 1 and false as 0, which is why the expectations read {"N13", 0} and
        // {"N16", 1}.
        events.push_back({info(id).objectName, enabled ? 1 : 0});
    }
    // Any name change has value 0 and differs from another only by its text. An empty name gives
    // the bare label "name:".
    void nameChanged(const std::string& name) override { events.push_back({"name:" + name, 0}); }
};

// A new pet starts with the documented stats, name, flags and open items.
TEST(PetState, StartsAsDocumented) {
    // Default-constructed and only read, so every check below sees the starting state.
    const PetState state;
    const std::vector<std::pair<StatId, int>> stats = {
        {StatId::ves, 10}, {StatId::hungry, 50}, {StatId::know, 0},   {StatId::health, 90},
        {StatId::len, 30}, {StatId::nastr, 50},  {StatId::kind, 100}, {StatId::age, 0},
    };
    // The streamed objectName labels a failure with the stat that went wrong.
    for (const auto& [stat, value] : stats)
        EXPECT_EQ(state.get(stat), value) << info(stat).objectName;
    EXPECT_EQ(state.name(), "Программист");
    // No lesson in kLessons may start done.
    for (const LessonInfo& lesson : kLessons)
        EXPECT_FALSE(state.lessonDone(lesson.id)) << info(lesson.item).objectName;

    // The expected starting flag of each item. Several start disabled, for example N16, N17,
    // Windows1, N19 and N20.
    const std::vector<std::pair<ItemId, bool>> items = {
        {ItemId::N13, true},       {ItemId::N30, true},       {ItemId::N15, true},
        {ItemId::N16, false},      {ItemId::N17, false},      {ItemId::DOS1, true},
        {ItemId::Windows1, false}, {ItemId::N19, false},      {ItemId::Basic1, true},
        {ItemId::C1, true},        {ItemId::Delphi1, true},   {ItemId::Assembler1, true},
        {ItemId::N20, false},      {ItemId::N21, true},       {ItemId::N22, true},
        {ItemId::N23, true},       {ItemId::Internet1, true}, {ItemId::N33, true},
    };
    // If this list is longer or shorter than kItemCount, the test stops here rather than checking
    // a partial table.
    ASSERT_EQ(items.size(), kItemCount);
    for (const auto& [item, enabled] : items)
        EXPECT_EQ(state.isEnabled(item), enabled) << info(item).objectName;
}

// set clamps to 0..100 and tells observers only of a real change.
TEST(PetState, SetClampsAndNotifiesOnChange) {
    // Each case sets a stat to before, then sets value, and expects stored in the state and at
    // most one notification.
    struct Case {
        StatId stat;
        int before;
        int value;
        int stored;
    };
    // Worked cases: ves at 10 set to 105 stores 100 and tells 100. age at 100 set to 100 tells
    // nothing. The INT_MAX and INT_MIN cases require the clamp to give 100 and 0 rather than a
    // wrapped value.
    const Case cases[] = {
        {StatId::ves, 10, 105, 100},     {StatId::nastr, 50, -3, 0},
        {StatId::age, 100, 100, 100},    {StatId::kind, 0, 250, 100},
        {StatId::hungry, 50, 50, 50},    {StatId::health, 0, -1, 0},
        {StatId::know, 0, INT_MAX, 100}, {StatId::len, 100, INT_MIN, 0},
        {StatId::age, 99, 100, 100},     {StatId::know, 100, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh state for each case, so no case inherits values from the one before.
        PetState state;
        // The before value is set before the recorder is attached, so this setup change is not
        // recorded.
        state.set(c.stat, c.before);
        Recorder recorder;
        state.addObserver(&recorder);
        state.set(c.stat, c.value);
        const std::string label = std::string(info(c.stat).objectName) + " " +
                                  std::to_string(c.before) + " <- " + std::to_string(c.value);
        EXPECT_EQ(state.get(c.stat), c.stored) << label;
        // If the clamped value equals before, nothing may be told. Otherwise exactly one event
        // carries the stored value, not the requested one. For example nastr at 50 set to -3
        // expects {"nastr", 0}.
        const std::vector<Event> told =
            c.stored == c.before ? std::vector<Event>{}
                                 : std::vector<Event>{{info(c.stat).objectName, c.stored}};
        EXPECT_EQ(recorder.events, told) << label;
        // Detached before the recorder goes out of scope at the end of the iteration.
        state.removeObserver(&recorder);
    }
}

// applyStatChanges clamps each step from the already clamped value, in list order.
TEST(PetState, ApplyStatChangesStepsInOrder) {
    // Stats listed in before are set first. changes are then applied as one list, and told is the
    // exact notification sequence expected.
    struct Case {
        const char* label;
        std::vector<std::pair<StatId, int>> before;
        std::vector<StatChange> changes;
        std::vector<Event> told;
    };
    // "+10 then -5 on 95" shows the stepwise clamp. 95+10 becomes 100 and is told, then 100-5
    // gives 95. Summing first would give 95+10-5=100. "list order" starts from the defaults kind
    // 100, ves 10 and age 0.
    const Case cases[] = {
        {"+10 on 95", {{StatId::hungry, 95}}, {{StatId::hungry, 10}}, {{"hungry", 100}}},
        {"+10 then -5 on 95",
         {{StatId::hungry, 95}},
         {{StatId::hungry, 10}, {StatId::hungry, -5}},
         {{"hungry", 100}, {"hungry", 95}}},
        {"-5 on 3", {{StatId::nastr, 3}}, {{StatId::nastr, -5}}, {{"nastr", 0}}},
        {"list order",
         {},
         {{StatId::kind, -1}, {StatId::ves, 2}, {StatId::age, 3}},
         {{"kind", 99}, {"ves", 12}, {"age", 3}}},
        {"no change at the edge", {{StatId::age, 100}}, {{StatId::age, 1}}, {}},
        {"huge deltas",
         {{StatId::know, 50}},
         {{StatId::know, INT_MAX}, {StatId::know, INT_MIN}},
         {{"know", 100}, {"know", 0}}},
    };
    for (const Case& c : cases) {
        PetState state;
        for (const auto& [stat, value] : c.before)
            state.set(stat, value);
        Recorder recorder;
        state.addObserver(&recorder);
        // The changes are passed as a begin/end pointer range over the vector's storage.
        state.applyStatChanges(c.changes.data(), c.changes.data() + c.changes.size());
        EXPECT_EQ(recorder.events, c.told) << c.label;
        state.removeObserver(&recorder);
    }
}

// setEnabled tells observers only when the flag really flips.
TEST(PetState, SetEnabledNotifiesOnlyOnChange) {
    PetState state;
    Recorder recorder;
    state.addObserver(&recorder);
    // A call that leaves the flag as it is must stay silent, whichever way the flag stands.
    state.setEnabled(ItemId::N13, true);  // already enabled
    state.setEnabled(ItemId::N16, false); // already disabled
    // Only this call and the N16 call below flip a flag. The repeated false call between them is
    // silent.
    state.setEnabled(ItemId::N13, false);
    state.setEnabled(ItemId::N13, false);
    state.setEnabled(ItemId::N16, true);
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"N13", 0}, {"N16", 1}}));
    EXPECT_FALSE(state.isEnabled(ItemId::N13));
    EXPECT_TRUE(state.isEnabled(ItemId::N16));
    state.removeObserver(&recorder);
}

// reset restores the stats, notifying only those that moved, and leaves everything else.
TEST(PetState, ResetRestoresOnlyStats) {
    // Moves two stats away from their defaults and changes the name, a lesson and an item, all
    // before the recorder is attached.
    PetState state;
    state.set(StatId::ves, 77);
    state.set(StatId::age, 100);
    state.setName("Зорбик");
    state.setLessonDone(LessonId::DOS1, true);
    state.setEnabled(ItemId::N19, true);
    Recorder recorder;
    state.addObserver(&recorder);
    state.reset();
    // Only the two moved stats are told, ves back to 10 and age back to 0, in that order. Stats
    // already at their defaults stay silent.
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"ves", 10}, {"age", 0}}));
    // reset leaves the name, the lesson flag and the item flag as they were set above.
    EXPECT_EQ(state.name(), "Зорбик");
    EXPECT_TRUE(state.lessonDone(LessonId::DOS1));
    EXPECT_TRUE(state.isEnabled(ItemId::N19));
    state.removeObserver(&recorder);
}

// An empty name is a name like any other, and setting the same name tells nobody.
TEST(PetState, NameMayBeEmpty) {
    PetState state;
    Recorder recorder;
    state.addObserver(&recorder);
    // The default name is not empty, so the first call is a real change and is told. The second
    // call repeats the same name and is silent.
    state.setName("");
    state.setName("");
    EXPECT_EQ(state.name(), "");
    EXPECT_EQ(recorder.events, (std::vector<Event>{{"name:", 0}}));
    state.removeObserver(&recorder);
}

} // namespace
} // namespace zorbik
