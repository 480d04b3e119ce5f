#pragma once

#include "core/PetState.h"
#include "core/Timer.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <cstdlib>
#include <ostream>
#include <string>

namespace zorbik::test {

// Everything a save holds, plus the walk item it must not touch.
struct Snapshot {
    std::string name;
    std::array<int, kStatCount> stats{};
    std::array<bool, kLessonCount> lessons{};
    std::array<bool, kItemCount> items{};
    bool read5 = false;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

inline Snapshot snapshot(const PetState& state, const Timer& timer5) {
    Snapshot s;
    s.name = state.name();
    for (const StatInfo& stat : kStats)
        s.stats[index(stat.id)] = state.get(stat.id);
    for (const LessonInfo& lesson : kLessons)
        s.lessons[index(lesson.id)] = state.lessonDone(lesson.id);
    for (const ItemInfo& item : kItems)
        s.items[index(item.id)] = state.isEnabled(item.id);
    s.read5 = timer5.isEnabled();
    return s;
}

inline std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    out << "name=" << s.name << " stats=";
    for (int v : s.stats)
        out << v << ',';
    out << " lessons=";
    for (bool v : s.lessons)
        out << v;
    out << " items=";
    for (bool v : s.items)
        out << v;
    return out << " read5=" << s.read5;
}

// Counts every notification, so a test can tell that nothing at all was touched.
struct CountingObserver : PetStateObserver {
    int calls = 0;
    void statChanged(StatId, int) override { ++calls; }
    void enabledChanged(ItemId, bool) override { ++calls; }
    void nameChanged(const std::string&) override { ++calls; }
};

// A state unlike the starting one in every field a save holds.
inline void makeDistinct(PetState& state, int seed) {
    state.setName("Зорбик №" + std::to_string(seed));
    int v = seed;
    for (const StatInfo& stat : kStats)
        state.set(stat.id, (v += 7) % 101);
    int bit = seed;
    for (const LessonInfo& lesson : kLessons)
        state.setLessonDone(lesson.id, (++bit % 3) != 0);
    for (const ItemInfo& item : kItems)
        state.setEnabled(item.id, (++bit % 2) != 0);
    // N30 always moves with N13; the save keeps only one of them.
    state.setEnabled(ItemId::N30, state.isEnabled(ItemId::N13));
}

inline QByteArray testData(const char* name) {
    const char* dir = std::getenv("ZORBIK_TEST_DATA");
    QFile file(QString::fromUtf8(dir ? dir : "tests/data") + QStringLiteral("/save/") +
               QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace zorbik::test
