// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/SavedGame.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <ostream>
#include <string>

namespace zorbik {

inline std::ostream& operator<<(std::ostream& out, const SavedGame& game) {
    out << "name=" << game.name << " stats=";
    for (int v : game.stats)
        out << v << ',';
    out << " read5=" << game.read5 << " items=";
    for (bool v : game.items)
        out << v;
    out << " lessons=";
    for (bool v : game.lessons)
        out << v;
    return out;
}

} // namespace zorbik

namespace zorbik::test {

// The saved game of a new pet.
inline SavedGame newGame() {
    return savedGameOf(PetState(), false);
}

// A saved game unlike a new one in every value.
inline SavedGame distinctGame(int seed) {
    SavedGame game;
    game.name = "Зорбик №" + std::to_string(seed);
    int v = seed;
    for (int& stat : game.stats)
        stat = (v += 7) % 101;
    game.read5 = seed % 2 != 0;
    int bit = seed;
    for (bool& lesson : game.lessons)
        lesson = (++bit % 3) != 0;
    for (bool& item : game.items)
        item = (++bit % 2) != 0;
    return game;
}

// The tests' data folder, wherever they run from.
inline QString testDataFolder() {
    const char* dir = std::getenv("ZORBIK_TEST_DATA");
    return QString::fromUtf8(dir ? dir : ZORBIK_TEST_DATA_DIR) + QStringLiteral("/save");
}

inline QByteArray testData(const char* name) {
    QFile file(testDataFolder() + u'/' + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace zorbik::test
