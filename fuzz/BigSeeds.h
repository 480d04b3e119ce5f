// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// Seeds for the save-file fuzzer that sit at the 4 MiB limit, in each encoding, with and
// without the game's values: made rather than kept, as they are megabytes each. The save
// tests check them as they check the kept seeds; scripts/fuzz writes them (save_seed_writer)
// for the fuzzer to grow from.
#pragma once

#include "save/GameSlot.h"
#include "save/SavedGameStore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <utility>

namespace zorbik::save::checks {

inline QList<std::pair<QString, QByteArray>> bigSeeds() {
    constexpr qint64 kLimit = SavedGameStore::kMaxSlotBytes;
    SavedGame game = savedGameOf(PetState(), true);
    game.name = "Зорбик";
    MemorySlot base;
    saveGame(game, base);
    const QString saved = QString::fromUtf8(*base.bytes());
    const QString header = saved.section(QStringLiteral("\r\n"), 0, 0);
    const QString key = saved.section(QStringLiteral("\r\n"), 2, 2) + QStringLiteral("\r\n");
    const QString name = saved.section(QStringLiteral("\r\n"), 3, 3) + QStringLiteral("\r\n");
    const QString values = saved.section(QStringLiteral("\r\n"), 3);
    const QString noName = key + QString(values).remove(name);
    const QString other =
        QStringLiteral("\r\n[HKEY_CURRENT_USER\\Mine]\r\n\"Note\"=\"Привет\"\r\n");
    // A comment line to about `size` bytes, `bytesPerChar` a character (to the byte at 1).
    const auto padded = [](QString text, qint64 size, int bytesPerChar, QChar c) {
        const qint64 room = size / bytesPerChar - text.toUtf8().size() - 3;
        if (room > 0)
            text += u';' + QString(room, c) + QStringLiteral("\r\n");
        return text;
    };
    const auto windows1251 = [](const QString& text) {
        return QByteArray(QStringEncoder("windows-1251").encode(text));
    };
    const auto utf16 = [](const QString& text) {
        return "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
    };
    const QString v5 = header + QStringLiteral("\r\n\r\n");
    const QString v4 = QStringLiteral("REGEDIT4\r\n\r\n");
    return {
        {"utf8-no-name-4MiB.reg", padded(v5 + noName + other, kLimit, 1, u'-').toUtf8()},
        {"utf8-name-only-4MiB.reg", padded(v5 + key + name + other, kLimit, 1, u'-').toUtf8()},
        {"utf8-no-key-4MiB.reg", padded(v5 + other, kLimit, 1, u'-').toUtf8()},
        {"utf8-whole-4MiB.reg", padded(v5 + key + values + other, kLimit, 1, u'-').toUtf8()},
        // A save spells these out in more bytes than the file takes: about the limit, saved.
        {"utf16-cjk.reg", utf16(padded(v5 + key + values + other, kLimit * 2 / 3, 2, u'中'))},
        {"regedit4-cp1251.reg", windows1251(padded(v4 + noName + other, kLimit / 2, 1, u'Ж'))},
        {"regedit4-utf8.reg", padded(v4 + key + values + other, kLimit, 2, u'Ж').toUtf8()},
    };
}

} // namespace zorbik::save::checks
