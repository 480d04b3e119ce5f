// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// What must hold for any bytes found in the save slot: the fuzzer checks it on what it
// makes up, and the save tests on every input it ever failed on, so a regression fails
// the suite without libFuzzer. Each check returns what went wrong, or nullptr.
#pragma once

#include "bridge/CoreText.h"
#include "core/SavedGame.h"
#include "save/GameSlot.h"
#include "save/RegExport.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zorbik::save::checks {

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
    // The size a load checks against the limit is the one a save writes.
    if (regExportSize(kKeyName, values, file->others) != again.size())
        return "the size of a save was misjudged";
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
    SavedGame game;
    try {
        game = loadGame(slot);
    } catch (const StoreError&) {
        return nullptr;
    }
    for (const int stat : game.stats) {
        if (stat < kStatMin || stat > kStatMax)
            return "a loaded stat is outside 0..100";
    }
    return nullptr;
}

// The game a save writes over the file: the one it loads as, or one named as the file
// names it (a save that writes a longer name than the file held may be too large).
inline SavedGame gameOver(const QByteArray& bytes) {
    MemorySlot slot(bytes);
    try {
        return loadGame(slot);
    } catch (const StoreError&) {
    }
    SavedGame game = savedGameOf(PetState(), true);
    game.stats[index(StatId::age)] = 57;
    game.name.clear();
    if (const std::optional<RegExportFile> file = readOrNothing(bytes)) {
        const RegValue* name = file->values.find(QStringLiteral("Name"));
        if (name && name->dataSize() > 0 &&
            (name->type == kRegString || name->type == kRegExpandString))
            game.name = bridge::toCoreText(name->text());
    }
    return game;
}

// A save over any file succeeds, loads back as the game it saved, and keeps the other keys
// of a file that could be read.
inline const char* checkSave(const QByteArray& bytes) {
    MemorySlot slot(bytes);
    const SavedGame game = gameOver(bytes);
    try {
        saveGame(game, slot);
    } catch (const StoreError&) {
        return "a save failed";
    }
    SavedGame loaded;
    try {
        loaded = loadGame(slot);
    } catch (const StoreError&) {
        return "the game cannot load its own save";
    }
    if (!(loaded == game))
        return "the save loads back as another game";
    // A file a save could not keep as it is, it keeps whole aside.
    if (!slot.setAsideBytes().isEmpty())
        return slot.setAsideBytes() == QList<QByteArray>{bytes}
                   ? nullptr
                   : "a save set aside something other than the file";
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
