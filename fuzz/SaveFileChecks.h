// What must hold for any bytes found in the save slot: the fuzzer checks it on what it
// makes up, and the save tests on every input it ever failed on, so a regression fails
// the suite without libFuzzer. Each check returns what went wrong, or nullptr.
#pragma once

#include "core/PetState.h"
#include "core/Timer.h"
#include "save/GameSlot.h"
#include "save/RegExport.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zorbik::save::checks {

class PlainTimer : public Timer {
public:
    void enable() override { on_ = true; }
    void disable() override { on_ = false; }
    bool isEnabled() const override { return on_; }
    void setPeriod(std::uint32_t ms) override { period_ = ms; }
    std::uint32_t period() const override { return period_; }

private:
    bool on_ = false;
    std::uint32_t period_ = 150000;
};

inline const QString kKeyName = QStringLiteral("HKEY_LOCAL_MACHINE\\") + kSaveKey;

// Text a UTF-8 file can hold as it is: no unpaired surrogates.
inline bool survivesUtf8(const QString& text) {
    return QString::fromUtf8(text.toUtf8()) == text;
}

inline bool plainOthers(const OtherKeys& others) {
    bool plain = survivesUtf8(others.preamble);
    for (const QStringList* keys : {&others.before, &others.after}) {
        for (const QString& key : *keys)
            plain = plain && survivesUtf8(key);
    }
    return plain;
}

inline std::optional<RegExportFile> readOrNothing(const QByteArray& bytes) {
    try {
        return readRegExportFile(bytes, kKeyName);
    } catch (const RegExportError&) {
        return std::nullopt;
    }
}

// Whatever the reader takes, our values and the other keys, comes back the same after it
// is written out again.
inline const char* checkRoundTrip(const QByteArray& bytes) {
    std::optional<RegExportFile> file = readOrNothing(bytes);
    if (!file)
        return nullptr;
    QList<NamedValue> values = file->values.takeAll();
    values.removeIf([](const NamedValue& v) { return !isWritableName(v.name); });
    const qsizetype cut = values.size() / 2;
    const RegExportText text = writeRegExport(kKeyName, values, file->others, cut);
    QByteArray again = text.head;
    for (const QByteArray& line : text.values)
        again += line;
    again += text.tail;
    std::optional<RegExportFile> back = readOrNothing(again);
    if (!back)
        return "what was read and written again cannot be read";
    if (back->values.takeAll() != values)
        return "the values changed on the way through a write";
    if (plainOthers(file->others) && !(back->others == file->others))
        return "the other keys changed on the way through a write";
    return nullptr;
}

// A load succeeds or throws StoreError, and leaves every stat in 0..100.
inline const char* checkLoad(const QByteArray& bytes) {
    MemorySlot slot(bytes);
    PetState state;
    PlainTimer timer5;
    try {
        loadGame(state, timer5, slot);
    } catch (const StoreError&) {
        return nullptr;
    }
    for (const StatInfo& stat : kStats) {
        if (state.get(stat.id) < kStatMin || state.get(stat.id) > kStatMax)
            return "a loaded stat is outside 0..100";
    }
    return nullptr;
}

// A save over any file succeeds, loads back as the game it saved, and keeps the other keys
// of a file that could be read.
inline const char* checkSave(const QByteArray& bytes) {
    MemorySlot slot(bytes);
    PetState state;
    state.setName("Зорбик");
    state.set(StatId::age, 57);
    PlainTimer timer5;
    timer5.enable();
    try {
        saveGame(state, timer5, slot);
    } catch (const StoreError&) {
        return "a save failed";
    }
    PetState loaded;
    PlainTimer timer;
    try {
        loadGame(loaded, timer, slot);
    } catch (const StoreError&) {
        return "the game cannot load its own save";
    }
    if (loaded.name() != state.name() || loaded.get(StatId::age) != 57 || !timer.isEnabled())
        return "the save loads back as another game";
    const std::optional<RegExportFile> before = readOrNothing(bytes);
    if (before && plainOthers(before->others)) {
        const std::optional<RegExportFile> after = readOrNothing(*slot.bytes());
        if (!after || !(after->others == before->others))
            return "a save lost or changed the other keys";
    }
    return nullptr;
}

inline const char* checkAll(const QByteArray& bytes) {
    for (const auto check : {checkRoundTrip, checkLoad, checkSave}) {
        if (const char* failure = check(bytes))
            return failure;
    }
    return nullptr;
}

} // namespace zorbik::save::checks
