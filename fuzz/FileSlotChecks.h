// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// What must hold for the game's own file slot whatever stands in its folder: the slot's
// file, its lock, its temporary and the names a damaged file moves to. The first bytes
// choose those; the rest is the slot's file. The fuzzer checks it on what it makes up, the
// save tests on the seeds. A command that never comes back is the fuzzer's timeout.
#pragma once

#include "SaveFileChecks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zorbik::save::checks {

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                      : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Every name under folder, links as links, with a file's bytes.
inline QStringList listing(const QString& folder) {
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        all += info.filePath() +
               (info.isSymLink() ? " -> " + info.symLinkTarget()
                : info.isFile()  ? " = " + QString::fromLatin1(fileBytes(info.filePath()).toHex())
                                 : QString());
    }
    all.sort();
    return all;
}

inline const char* checkFileSlot(const QByteArray& input) {
    if (input.size() < 2)
        return nullptr;
    const auto lockState = uchar(input[0]) & 7;
    const auto temporaryState = (uchar(input[0]) >> 3) & 3;
    const bool damagedTaken = (uchar(input[0]) >> 5) & 1;
    const auto slotState = uchar(input[1]) & 3;
    const bool loadFirst = (uchar(input[1]) >> 2) & 1;
    const QByteArray bytes = input.mid(2);

    QTemporaryDir root(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                           ? QStringLiteral("/dev/shm/zorbik-slot-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/zorbik-slot-XXXXXX"));
    const QString folder = root.filePath(QStringLiteral("slot"));
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(folder);
    QDir().mkpath(elsewhere);
    const QString path = folder + QStringLiteral("/Save.reg");
    const QString lock = path + QStringLiteral(".lock");
    const QString temporary = folder + QStringLiteral("/.Save.reg.zorbik-new");
    writeFile(elsewhere + QStringLiteral("/kept"), "not the game's");

    switch (slotState) {
    case 0:
        writeFile(path, bytes);
        break;
    case 1:
        writeFile(elsewhere + QStringLiteral("/Save.reg"), bytes);
        QFile::link(elsewhere + QStringLiteral("/Save.reg"), path);
        break;
    case 2:
        mkfifo(QFile::encodeName(path), 0600);
        break;
    case 3:
        QFile::link(root.filePath(QStringLiteral("gone/Save.reg")), path);
        break;
    }
    // The lock lies beside the file the slot is: in the folder unless the slot links away.
    bool hostileLock = slotState == 0 || slotState == 2;
    switch (lockState) {
    case 0:
        hostileLock = false;
        break;
    case 1:
        writeFile(lock, "999999\nzorbik\nhost\n");
        hostileLock = false;
        break;
    case 2:
        mkfifo(QFile::encodeName(lock), 0600);
        break;
    case 3:
        QDir().mkdir(lock);
        break;
    case 4:
        QFile::link(QStringLiteral("nowhere"), lock);
        break;
    case 5:
        QFile::link(QStringLiteral("/dev/zero"), lock);
        break;
    case 6:
        QFile::link(lock, lock);
        break;
    case 7:
        QFile::link(elsewhere + QStringLiteral("/kept"), lock);
        break;
    }
    switch (temporaryState) {
    case 0:
        break;
    case 1:
        writeFile(temporary, "left by a killed save");
        break;
    case 2:
        QDir().mkdir(temporary);
        break;
    case 3:
        QFile::link(elsewhere + QStringLiteral("/kept"), temporary);
        break;
    }
    if (damagedTaken)
        writeFile(path + QStringLiteral(".damaged"), "an earlier one");
    const QByteArray slotBefore = fileBytes(QFileInfo(path).canonicalFilePath());
    const QStringList elsewhereBefore = listing(elsewhere);
    const QStringList rootBefore =
        QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    SavedGame game = savedGameOf(PetState(), true);
    game.name = "Зорбик";
    const auto load = [&] {
        try {
            return std::optional<SavedGame>(loadGame(path));
        } catch (const StoreError&) {
            return std::optional<SavedGame>();
        }
    };
    if (loadFirst)
        load();
    bool saved = true;
    std::string why;
    try {
        saveGame(game, path);
    } catch (const StoreError& error) {
        saved = false;
        why = error.what();
    }
    if (hostileLock && saved)
        return "a save went on past something that is not a lock file";
    if (hostileLock && why.find("not a lock file") == std::string::npos)
        return "a lock that is not a lock file was not named";
    if (saved && load() != game)
        return "a save does not load back";
    // A save that failed left the slot as it was; one that set the old file aside kept it.
    if (!saved && slotState <= 1 && fileBytes(QFileInfo(path).canonicalFilePath()) != slotBefore)
        return "a failed save changed the slot";
    // One the store could not read is whole beside it; one it read has its other keys in
    // the new save, as checkSave shows for any bytes.
    if (saved && slotState == 0 && !readOrNothing(bytes)) {
        bool kept = false;
        for (const QString& name :
             QDir(folder).entryList({QStringLiteral("Save.reg.damaged*")}, QDir::Files))
            kept = kept || fileBytes(folder + u'/' + name) == bytes;
        if (!kept)
            return "a save lost the file it replaced";
    }
    if (listing(elsewhere) != elsewhereBefore && slotState != 1)
        return "something outside the slot's folder changed";
    if (slotState == 1 && listing(elsewhere).filter(QStringLiteral("/kept = ")).size() != 1)
        return "a file a link points at was replaced";
    if (QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) !=
        rootBefore)
        return "a folder was made outside the slot's";
    // Beside the file the slot is, as the lock.
    const bool inFolder = slotState == 0 || slotState == 2;
    if (saved && inFolder && QFileInfo(temporary).exists())
        return "a save left its temporary";
    if (!hostileLock && QFileInfo::exists(lock) && lockState == 0)
        return "the lock stayed after the commands";
    return nullptr;
}

} // namespace zorbik::save::checks
