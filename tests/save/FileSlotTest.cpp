// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "SaveTestSupport.h"
#include "save/GameSlot.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <random>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zorbik;
using namespace zorbik::save;
using namespace zorbik::test;

namespace {

struct Games {
    SavedGame old = distinctGame(7);
    SavedGame next = distinctGame(8);
    Games() { old.read5 = next.read5 = true; }
};

// A child process running a body of the test, and the pipe it answers on.
struct Child {
    pid_t pid = -1;
    int answer = -1;
};

// Starts body in a child process. Only ever from the test's one thread: a child forked while
// another thread holds the allocator's lock (the sanitizers' above all) would wait for it
// for ever.
template <typename F> Child startChild(F body) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        const std::string said = body();
        (void)!write(out[1], said.data(), said.size());
        _exit(0);
    }
    close(out[1]);
    return {pid, out[0]};
}

// Waits for the child to end and returns what it wrote to its pipe.
std::string finish(Child child) {
    if (child.pid < 0)
        return "no pipe";
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(child.answer, buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(child.answer);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return said;
}

// Runs body in a child process and returns what it wrote to its pipe.
template <typename F> std::string inChild(F body) {
    return finish(startChild(body));
}

// The error's message, and under it what the system said, as the error box shows them.
template <typename F> std::string errorOf(F body) {
    try {
        body();
    } catch (const StoreError& error) {
        return error.what() +
               (error.reason().isEmpty() ? std::string() : '\n' + error.reason().toStdString());
    }
    return "saved";
}

// A folder the player may read but not write to, holding the slot; the game runs as the
// player even when the tests run as root.
struct ReadOnlySlot {
    QTemporaryDir dir;
    QString folder = dir.filePath("slot");
    QString path = folder + "/Save.reg";

    void write(const QByteArray& bytes) {
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
    }

    template <typename F> std::string errorAsPlayer(F body) {
        return inChild([&] {
            // Root writes anywhere; the player does not.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                return std::string("cannot drop root");
            return errorOf(body);
        });
    }
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The game as the player runs it: root writes anywhere and opens anything.
bool becomePlayer() {
    return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

QStringList filesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// A save into a folder it may not write to fails at "Name", the first value the game
// writes even with a value the player added ahead of it, and keeps the old save.
TEST(FileSlot, ReadOnlyFolderKeepsTheOldSave) {
    Games games;
    MemorySlot memory;
    saveGame(games.old, memory);
    QByteArray old = *memory.bytes();
    old.insert(old.indexOf("\"Name\""), "\"Comment\"=\"hand-added\"\r\n");
    ReadOnlySlot slot;
    slot.write(old);

    EXPECT_EQ(slot.errorAsPlayer([&] { saveGame(games.next, slot.path); }),
              "Failed to set data for 'Name'\nCannot write in the folder '" +
                  slot.folder.toStdString() +
                  "' (Permission denied). Make it writable for you, then save again.");
    EXPECT_EQ(contents(slot.path), old);
    EXPECT_EQ(loadGame(slot.path), games.old);
}

// A slot that cannot be read is moved aside whole, beside it, and the save goes on without
// a word; a load refuses it with its box and leaves it where it is.
TEST(FileSlot, SavingSetsAnUnreadableSlotAside) {
    Games games;
    MemorySlot memory;
    saveGame(games.old, memory);
    const QByteArray base = *memory.bytes();
    QByteArray stray = base;
    stray.insert(stray.indexOf("\"Age\""), "stray words\r\n");
    std::mt19937 random(12);
    QByteArray noise(4096, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    constexpr qint64 kTooLarge = 4 * 1024 * 1024 + 1;

    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 size; // grown to this size with zeros, when larger
        std::string why;
    };
    const std::vector<Case> cases = {
        {"an empty file", "", 0, "is damaged (line 1: not a registry export)\nPut line 1"},
        {"a stray line", stray, 0,
         "is damaged (line 12: a line that is neither a key nor a value)\nPut line 12"},
        {"UTF-16 without its byte order mark",
         QStringEncoder(QStringEncoder::Utf16LE).encode(QString::fromUtf8(base)), 0,
         "is damaged (line 1: not a registry export)\nPut line 1"},
        {"random bytes", noise, 0, "is damaged (not a registry export: not UTF-8 text)\nA save"},
        {"a file over 4 MiB", base, kTooLarge,
         "is too large to read (4.1 MiB, over the 4 MiB limit)\nA save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("Save.reg");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        if (c.size > 0) {
            ASSERT_TRUE(file.resize(c.size));
        }
        file.close();
        const QByteArray damaged = contents(path);

        // The box says what is wrong, and under it what a save does about it.
        const std::string said = errorOf([&] { loadGame(path); });
        EXPECT_EQ(said.substr(0, said.find('\n') + 1 + 6),
                  "The saved game '" + path.toStdString() + "' " +
                      c.why.substr(0, c.why.find('\n') + 1 + 6));
        EXPECT_NE(said.find("moves it aside whole, as Save.reg.damaged beside it, and writes a "
                            "new one."),
                  std::string::npos)
            << said;
        EXPECT_EQ(filesIn(dir), QStringList{"Save.reg"});
        EXPECT_EQ(contents(path), damaged);

        EXPECT_EQ(errorOf([&] { saveGame(games.next, path); }), "saved");
        EXPECT_EQ(filesIn(dir), (QStringList{"Save.reg", "Save.reg.damaged"}));
        EXPECT_EQ(contents(path + ".damaged"), damaged);
        EXPECT_EQ(loadGame(path), games.next);
    }
}

// Earlier damaged copies stay; the next one takes the first free number.
TEST(FileSlot, DamagedCopiesAreNumbered) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    for (const char* name : {"Save.reg.damaged", "Save.reg.damaged.1", "Save.reg"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    saveGame(games.next, path);
    EXPECT_EQ(filesIn(dir), (QStringList{"Save.reg", "Save.reg.damaged", "Save.reg.damaged.1",
                                         "Save.reg.damaged.2"}));
    EXPECT_EQ(contents(path + ".damaged"), "Save.reg.damaged");
    EXPECT_EQ(contents(path + ".damaged.1"), "Save.reg.damaged.1");
    EXPECT_EQ(contents(path + ".damaged.2"), "Save.reg");
    EXPECT_EQ(loadGame(path), games.next);
}

// A damaged slot stays as it was when its replacement cannot be written, or when it cannot
// be moved aside: the box says which.
TEST(FileSlot, DamagedSlotThatCannotMoveIsReported) {
    Games games;
    ReadOnlySlot slot;
    slot.write("not a save");
    EXPECT_EQ(slot.errorAsPlayer([&] { saveGame(games.next, slot.path); }),
              "Failed to set data for 'Name'\nCannot write in the folder '" +
                  slot.folder.toStdString() +
                  "' (Permission denied). Make it writable for you, then save again.");
    EXPECT_EQ(contents(slot.path), "not a save");
    EXPECT_EQ(QDir(slot.folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Save.reg"});

    // A shared folder where others may write but not move the player's file away.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user";
    QTemporaryDir dir;
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()), 01777), 0);
    const QString path = dir.filePath("Save.reg");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a save");
    }
    const std::string said = slot.errorAsPlayer([&] { saveGame(games.next, path); });
    EXPECT_EQ(said, "The saved game '" + path.toStdString() +
                        "' is damaged (line 1: not a registry export) and cannot be moved "
                        "aside (Operation not permitted)\nMake its folder writable for you, or "
                        "move it away yourself, then save again.");
    EXPECT_EQ(contents(path), "not a save");
    EXPECT_EQ(filesIn(dir), QStringList{"Save.reg"});
}

// What a save killed at the wrong moment left beside the slot goes on the next save or
// load, which holds the turn and so knows no save is under way; the player's own files stay,
// whatever their names.
TEST(FileSlot, LeftoverTemporaryGoesOnTheNextSaveOrLoad) {
    Games games;
    const struct {
        const char* name;
        bool removed;
    } files[] = {
        {".Save.reg.zorbik-new", true},   {"Save.reg.tmp-AbC1eF", false},
        {"Save.reg.tmp-backup", false},   {"Save.reg.tmp-240101", false},
        {"Save.reg.myCopy", false},       {"Save.reg.damaged", false},
        {".Save.reg.zorbik-new2", false}, {".Other.reg.zorbik-new", false},
        {"Save.reg.zorbik-new", false},   {".save.reg.zorbik-new", false},
    };
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "saving" : "loading");
        QTemporaryDir dir;
        const QString path = dir.filePath("Save.reg");
        saveGame(games.old, path);
        for (const auto& left : files) {
            QFile file(dir.filePath(left.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Windows Registry Editor Version 5.00\r\n");
        }
        if (saving)
            saveGame(games.next, path);
        else
            loadGame(path);
        for (const auto& left : files)
            EXPECT_EQ(QFile::exists(dir.filePath(left.name)), !left.removed) << left.name;
        EXPECT_EQ(loadGame(path), saving ? games.next : games.old);
    }
}

// A disk that fills up in the middle of a save fails at the value it reached, keeps the
// old save and leaves no temporary behind.
TEST(FileSlot, FullDiskKeepsTheOldSave) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    saveGame(games.old, path);
    MemorySlot memory;
    saveGame(games.next, memory);
    const auto limit = static_cast<rlim_t>(memory.bytes()->indexOf("\"Age\"") + 3);

    const std::string said = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            return std::string("no limit");
        return errorOf([&] { saveGame(games.next, path); });
    });
    EXPECT_EQ(said, "Failed to set data for 'Age'\nCannot write in the folder '" +
                        dir.path().toStdString() +
                        "' (File too large). Raise the limit on file sizes, then save again.");
    EXPECT_EQ(loadGame(path), games.old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Save.reg"});
}

// Killed at any moment while saving again and again, the slot always holds one whole
// save, old or new.
TEST(FileSlot, KilledMidSaveLeavesAWholeSave) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    saveGame(games.old, path);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    // At least ten rounds however slow the machine (a sanitizer build under load manages a few
    // a second); up to 200 while there is time.
    const auto timeLeft = [&] {
        return std::chrono::steady_clock::now() - start < std::chrono::seconds(2);
    };
    while (rounds < 10 || (rounds < 200 && timeLeft())) {
        ++rounds;
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(progress[0]);
            for (;;) {
                saveGame(games.next, path);
                saveGame(games.old, path);
                (void)!write(progress[1], "s", 1);
            }
        }
        close(progress[1]);
        // Let it finish a few saves, then kill it somewhere inside the next ones.
        char byte;
        for (int saves = 1 + static_cast<int>(random() % 3); saves > 0; --saves)
            ASSERT_EQ(read(progress[0], &byte, 1), 1);
        usleep(static_cast<useconds_t>(random() % 2000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(progress[0]);

        SavedGame now;
        try {
            now = loadGame(path);
        } catch (const StoreError& error) {
            FAIL() << "round " << rounds << ": " << error.what();
        }
        ASSERT_TRUE(now == games.old || now == games.next) << "round " << rounds << ": " << now;
    }
}

// Whatever stands in the slot's place that is not a file is refused at once, without
// waiting on it: a load says what it is, and a save moves it aside and saves. A link is
// moved, never what it points at.
TEST(FileSlot, WhatIsNotAFileIsRefusedAtOnce) {
    Games games;
    const struct {
        const char* what;
        std::function<bool(const QString& path, const QString& elsewhere)> make;
        const char* said;
    } cases[] = {
        {"a named pipe",
         [](const QString& path, const QString&) {
             return mkfifo(QFile::encodeName(path), 0600) == 0;
         },
         "it is a named pipe, not a file"},
        {"a link to a named pipe",
         [](const QString& path, const QString& elsewhere) {
             return mkfifo(QFile::encodeName(elsewhere), 0600) == 0 && QFile::link(elsewhere, path);
         },
         "it is a named pipe, not a file"},
        {"a folder", [](const QString& path, const QString&) { return QDir().mkdir(path); },
         "it is a folder, not a file"},
        {"a socket",
         [](const QString& path, const QString&) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(path);
             if (name.size() >= qsizetype(sizeof address.sun_path))
                 return false;
             std::copy(name.begin(), name.end(), address.sun_path);
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound =
                 bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             close(fd);
             return bound;
         },
         "it is a socket, not a file"},
        {"a link to a device",
         [](const QString& path, const QString&) { return QFile::link("/dev/zero", path); },
         "it is a device, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("Save.reg");
        ASSERT_TRUE(c.make(path, dir.filePath("elsewhere")));
        // In a child that is killed if it waits: a blocked game never comes back.
        const std::string said = inChild([&] {
            alarm(20);
            const std::string load = errorOf([&] { loadGame(path); });
            return load + " | " + errorOf([&] { saveGame(games.next, path); });
        });
        EXPECT_EQ(said, "Cannot read the saved game '" + path.toStdString() + "' (" + c.said +
                            ")\nA save moves it aside whole, as Save.reg.damaged beside it, and "
                            "writes a new one. | saved");
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(loadGame(path), games.next);
        EXPECT_TRUE(QFileInfo::exists(path + ".damaged") ||
                    QFileInfo(path + ".damaged").isSymLink());
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("elsewhere.damaged")));
    }
    struct stat zero {};
    ASSERT_EQ(stat("/dev/zero", &zero), 0);
    EXPECT_TRUE(S_ISCHR(zero.st_mode));
}

// A linked slot is the file it points at: the link stays, the file is replaced, and its
// temporaries are made, and cleared away, beside that file.
TEST(FileSlot, LinkedSlotIsTheFileItNames) {
    Games games;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkdir(dir.filePath("synced")));
    const QString real = dir.filePath("synced/Save.reg");
    const QString path = dir.filePath("Save.reg");
    saveGame(games.old, real);
    ASSERT_TRUE(QFile::link("synced/Save.reg", path));
    QFile left(dir.filePath("synced/.Save.reg.zorbik-new"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    ASSERT_TRUE(QFile(left.fileName()).open(QIODevice::ReadWrite));
    {
        QFile old(left.fileName());
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-120),
                                    QFileDevice::FileModificationTime));
    }

    saveGame(games.next, path);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(loadGame(real), games.next);
    EXPECT_EQ(QDir(dir.filePath("synced")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Save.reg"});
    EXPECT_EQ(filesIn(dir), QStringList{"Save.reg"});
}

// Two copies of the game saving and loading at once take turns: no load ever finds the
// slot missing or torn, and the player's own value and key survive every save.
TEST(FileSlot, TwoCopiesTakeTurns) {
    // On a memory file system when there is one: the turns are what is tested, not the disk.
    QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QStringLiteral("/dev/shm/zorbik-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/zorbik-XXXXXX"));
    const QString path = dir.filePath("Save.reg");
    Games games;
    MemorySlot memory;
    saveGame(games.old, memory);
    QByteArray first = *memory.bytes();
    first.insert(first.indexOf("\"Name\""), "\"Comment\"=\"mine\"\r\n");
    first += "\r\n[HKEY_CURRENT_USER\\Software\\Mine]\r\n\"Kept\"=dword:00000001\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(first);
    }

    constexpr int kRounds = 1000;
    const auto copy = [&](const SavedGame& mine) {
        return startChild([&] {
            for (int round = 0; round < kRounds; ++round) {
                const std::string error = errorOf([&] { saveGame(mine, path); });
                if (error != "saved")
                    return "round " + std::to_string(round) + ": " + error;
                try {
                    const SavedGame now = loadGame(path);
                    if (!(now == games.old || now == games.next))
                        return "round " + std::to_string(round) + ": another game";
                } catch (const StoreError& e) {
                    return "round " + std::to_string(round) + ": " + e.what();
                }
            }
            return std::string("done");
        });
    };
    // Both copies start before either is waited for, so they run side by side.
    const Child oldCopy = copy(games.old);
    const Child nextCopy = copy(games.next);
    const std::string one = finish(oldCopy);
    const std::string two = finish(nextCopy);
    EXPECT_EQ(one, "done");
    EXPECT_EQ(two, "done");

    const QByteArray last = contents(path);
    EXPECT_TRUE(last.contains("\"Comment\"=\"mine\"\r\n"));
    EXPECT_TRUE(last.contains("[HKEY_CURRENT_USER\\Software\\Mine]\r\n\"Kept\"=dword:00000001"));
    EXPECT_EQ(filesIn(dir), QStringList{"Save.reg"});
}

// A new slot file is the player's alone beyond the umask, and never executable, setgid,
// sticky or writable by all; a save over a regular file the player may read and write keeps
// its mode. Whatever it met, the new save loads back, as the player too.
TEST(FileSlot, NewSaveTakesNoModeItShouldNot) {
    Games games;
    const auto file = [](mode_t mode) {
        return [mode](const QString& path, const QString&) {
            QFile out(path);
            return out.open(QIODevice::WriteOnly) && out.write("not a save") > 0 &&
                   chmod(QFile::encodeName(path), mode) == 0;
        };
    };
    const auto folder = [](mode_t mode) {
        return [mode](const QString& path, const QString&) {
            return QDir().mkdir(path) && chmod(QFile::encodeName(path), mode) == 0;
        };
    };
    const struct {
        const char* what;
        std::function<bool(const QString& path, const QString& elsewhere)> make;
        mode_t umask;
        mode_t expected;
    } cases[] = {
        {"nothing", [](const QString&, const QString&) { return true; }, 022, 0644},
        {"nothing, umask 077", [](const QString&, const QString&) { return true; }, 077, 0600},
        {"nothing, umask 0", [](const QString&, const QString&) { return true; }, 0, 0664},
        {"nothing, umask 0277", [](const QString&, const QString&) { return true; }, 0277, 0600},
        {"a file of mode 000", file(0), 022, 0644},
        {"a file of mode 0200", file(0200), 022, 0644},
        {"a file of mode 0400", file(0400), 077, 0600},
        {"a file of mode 0604", file(0604), 077, 0604},
        {"a file of mode 0660", file(0660), 022, 0660},
        {"a setgid file of mode 02666", file(02666), 022, 0666},
        {"a link to /dev/null",
         [](const QString& path, const QString&) { return QFile::link("/dev/null", path); }, 0,
         0664},
        {"a link to /dev/zero",
         [](const QString& path, const QString&) { return QFile::link("/dev/zero", path); }, 022,
         0644},
        {"a folder of mode 3777", folder(03777), 022, 0644},
        {"a link to a file of mode 0640",
         [&](const QString& path, const QString& elsewhere) {
             return file(0640)(elsewhere, {}) && QFile::link(elsewhere, path);
         },
         022, 0640},
        {"a link to a file of mode 0200",
         [&](const QString& path, const QString& elsewhere) {
             return file(0200)(elsewhere, {}) && QFile::link(elsewhere, path);
         },
         022, 0644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()), 0777), 0);
        const QString path = dir.filePath("Save.reg");
        const std::string said = inChild([&] {
            // The game runs as the player, whose files these are: root reads and writes any.
            if (!becomePlayer())
                return std::string("cannot drop root");
            if (!c.make(path, dir.filePath("elsewhere")))
                return std::string("cannot make it");
            umask(c.umask);
            const std::string saved = errorOf([&] { saveGame(games.next, path); });
            struct stat info {};
            if (stat(QFile::encodeName(path), &info) != 0)
                return saved + " | no file";
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", unsigned(info.st_mode & 07777));
            std::string loaded = "loaded";
            try {
                if (!(loadGame(path) == games.next))
                    loaded = "another game";
            } catch (const StoreError& error) {
                loaded = error.what();
            }
            return saved + " | " + mode + (S_ISREG(info.st_mode) ? " file" : " not a file") +
                   " | " + loaded;
        });
        char expected[8];
        std::snprintf(expected, sizeof expected, "%04o", unsigned(c.expected));
        EXPECT_EQ(said, std::string("saved | ") + expected + " file | loaded");
    }
}

namespace {

// Time that passes only as lock() waits, so a wait is measured to the step and costs none.
struct VirtualLockClock : LockClock {
    qint64 now = 0;
    qint64 nowMs() override { return now; }
    bool sleepMs(int ms) override {
        now += ms;
        return true;
    }
};

std::string loadOutcome(const QString& path) {
    try {
        loadGame(path);
    } catch (const StoreError& error) {
        return error.what() +
               (error.reason().isEmpty() ? std::string() : '\n' + error.reason().toStdString());
    }
    return "loaded";
}

} // namespace

// Whatever stands at the lock's path, a save and a load answer at once: they go on, or
// say what is there; only a live copy holding the lock makes them wait. Each runs in a
// child killed if it takes a second.
TEST(FileSlot, WhateverIsAtTheLockAnswersAtOnce) {
    Games games;
    const auto pipeBox = [](const char* kind) {
        return std::string("Cannot use the saved game '%1' (Save.reg.lock is ") + kind +
               ", not a lock file)\nMove '%1.lock' out of the way, then try again.";
    };
    const std::string cannotWrite = "Failed to set data for 'Name'\nCannot write in the folder "
                                    "'%2' (Permission denied). Make it writable for you, then "
                                    "save again.";
    const auto oldLock = [](const QString& lock) {
        // What QLockFile wrote for a copy long dead.
        QFile file(lock);
        file.open(QIODevice::WriteOnly);
        file.write("999999\nzorbik\nsomehost\n");
        file.flush();
        return file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                QFileDevice::FileModificationTime);
    };
    const struct {
        const char* what;
        std::function<bool(const QString& lock)> make;
        std::string load;
        std::string save;
        bool readOnlyFolder = false;
    } cases[] = {
        {"a named pipe",
         [](const QString& lock) { return mkfifo(QFile::encodeName(lock), 0600) == 0; },
         pipeBox("a named pipe"), pipeBox("a named pipe")},
        {"a device",
         [](const QString& lock) {
             return mknod(QFile::encodeName(lock), S_IFCHR | 0600, makedev(1, 3)) == 0;
         },
         pipeBox("a device"), pipeBox("a device")},
        {"a socket",
         [](const QString& lock) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(lock);
             if (name.size() >= qsizetype(sizeof address.sun_path))
                 return false;
             std::copy(name.begin(), name.end(), address.sun_path);
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound =
                 bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             close(fd);
             return bound;
         },
         pipeBox("a socket"), pipeBox("a socket")},
        {"a folder", [](const QString& lock) { return QDir().mkdir(lock); }, pipeBox("a folder"),
         pipeBox("a folder")},
        {"a dangling link", [](const QString& lock) { return QFile::link("nowhere", lock); },
         pipeBox("a symbolic link"), pipeBox("a symbolic link")},
        {"a link to itself", [](const QString& lock) { return QFile::link(lock, lock); },
         pipeBox("a symbolic link"), pipeBox("a symbolic link")},
        {"a link to /dev/zero", [](const QString& lock) { return QFile::link("/dev/zero", lock); },
         pipeBox("a symbolic link"), pipeBox("a symbolic link")},
        {"a 3 GiB sparse file",
         [](const QString& lock) {
             QFile file(lock);
             return file.open(QIODevice::WriteOnly) && file.resize(3LL << 30);
         },
         "loaded", "saved"},
        {"a file the player may not open",
         [](const QString& lock) {
             QFile file(lock);
             return file.open(QIODevice::WriteOnly) && file.setPermissions({});
         },
         "loaded",
         "Cannot use the saved game '%1' (Save.reg.lock cannot be opened: Permission "
         "denied)\nRemove '%1.lock', or make it readable and writable for you, then save "
         "again."},
        {"a dead copy's lock", oldLock, "loaded", "saved"},
        {"a dead copy's lock in a read-only folder", oldLock, "loaded", cannotWrite, true},
        {"nothing, in a read-only folder", [](const QString&) { return true; }, "loaded",
         cannotWrite, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.filePath("slot");
        const QString path = folder + "/Save.reg";
        const QString lock = path + ".lock";
        ASSERT_TRUE(QDir().mkdir(folder));
        saveGame(games.old, path);
        ASSERT_TRUE(c.make(lock));
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()), 0755), 0);
        ASSERT_EQ(chmod(QFile::encodeName(folder), c.readOnlyFolder ? 0555 : 0777), 0);
        ASSERT_EQ(chmod(QFile::encodeName(path), 0666), 0);
        const std::string said = inChild([&] {
            if (!becomePlayer())
                return std::string("cannot drop root");
            alarm(1);
            const std::string load = loadOutcome(path);
            alarm(1);
            return load + " | " + errorOf([&] { saveGame(games.next, path); });
        });
        const auto expected = [&](const std::string& text) {
            return QString::fromStdString(text)
                .replace(QStringLiteral("%1"), path)
                .replace(QStringLiteral("%2"), folder)
                .toStdString();
        };
        EXPECT_EQ(said, expected(c.load) + " | " + expected(c.save));
        // The slot itself was never harmed.
        if (!QFile::remove(lock))
            QDir().rmdir(lock);
        EXPECT_EQ(loadGame(path), c.save == "saved" ? games.next : games.old);
    }
}

namespace {

enum class Holder { Waits, Stopped };

// Forks a copy of the game that takes the slot and keeps it, waiting or stopped (SIGSTOP),
// until it is killed. Returns once the slot is taken, or -1 if the copy could not take it.
pid_t forkHolder(const QString& path, Holder holds) {
    int held[2];
    if (pipe(held) != 0)
        return -1;
    const pid_t holder = fork();
    if (holder < 0)
        return -1;
    if (holder == 0) {
        close(held[0]);
        FileSlot slot(path);
        QString why;
        QString remedy;
        if (!slot.lock(SlotStorage::Use::save, &why, &remedy))
            _exit(1); // the pipe closes unwritten: the test fails instead of waiting
        (void)!write(held[1], "h", 1);
        if (holds == Holder::Stopped) {
            raise(SIGSTOP);
            _exit(0);
        }
        for (;;)
            pause();
    }
    close(held[1]);
    char byte = 0;
    const bool taken = read(held[0], &byte, 1) == 1;
    close(held[0]);
    if (!taken) {
        waitpid(holder, nullptr, 0);
        return -1;
    }
    return holder;
}

} // namespace

// A copy of the game holding the slot makes another wait for it 3 s, then say so and do
// nothing; once that copy is killed the other goes on at once.
TEST(FileSlot, LiveHolderIsWaitedForAndADeadOneIsNot) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    saveGame(games.old, path);

    const pid_t holder = forkHolder(path, Holder::Waits);
    ASSERT_GT(holder, 0);

    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving ? "saving" : "loading");
        VirtualLockClock clock;
        FileSlot slot(path, &clock);
        const std::string said = errorOf([&] {
            if (saving)
                saveGame(games.next, slot);
            else
                loadGame(slot);
        });
        EXPECT_EQ(said, "Cannot use the saved game '" + path.toStdString() +
                            "' (another copy of the game (PID " + std::to_string(holder) +
                            ") has been using it for over 3 s)\nClose that copy of the game, "
                            "or wait until it is done, then try again.");
        // Asked again at short steps up to the end of the 3 s, and no longer.
        EXPECT_GE(clock.now, 3000);
        EXPECT_LE(clock.now, 3020);
    }

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    VirtualLockClock clock;
    FileSlot slot(path, &clock);
    EXPECT_EQ(errorOf([&] { saveGame(games.next, slot); }), "saved");
    EXPECT_EQ(clock.now, 0);
    EXPECT_EQ(loadGame(slot), games.next);
    EXPECT_EQ(filesIn(dir), QStringList{"Save.reg"});
}

// A lock held by another program is waited for as one of another copy, and the box names
// that program and its number, as the system's lock table gives them.
TEST(FileSlot, AnotherProgramHoldingTheLockIsNamed) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    const QString lock = path + ".lock";
    saveGame(games.old, path);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        setpgid(0, 0);
        execl("/usr/bin/flock", "flock", "-o", QFile::encodeName(lock).constData(), "sleep", "60",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Held once a lock of our own cannot be had.
    bool held = false;
    for (int tries = 0; tries < 5000 && !held; ++tries) {
        const int fd = open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
        held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0)
            close(fd);
        if (!held)
            usleep(1000);
    }
    ASSERT_TRUE(held) << "flock never took the lock";

    VirtualLockClock clock;
    FileSlot slot(path, &clock);
    EXPECT_EQ(errorOf([&] { saveGame(games.next, slot); }),
              "Cannot use the saved game '" + path.toStdString() +
                  "' (another program, flock (PID " + std::to_string(holder) +
                  "), has been using it for over 3 s)\nClose flock, or "
                  "wait until it is done with '" +
                  lock.toStdString() + "', then try again.");
    kill(-holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(loadGame(path), games.old);
}

namespace {

// From here on flock(2) fails as it does on a file system that has no locks.
bool withoutLocks() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

} // namespace

// Where no lock can be had, a temporary no process has open is a leftover however new (or
// dated in the future), one a save still has open is left to it, and no lock file stays.
TEST(FileSlot, WithoutLocksATemporaryIsJudgedByWhetherItIsOpen) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    const QString temporary = dir.filePath(".Save.reg.zorbik-new");
    saveGame(games.old, path);
    const auto leave = [&](int daysAhead) {
        QFile file(temporary);
        return file.open(QIODevice::WriteOnly) && file.write("half a save") > 0 &&
               file.setFileTime(QDateTime::currentDateTimeUtc().addDays(daysAhead),
                                QFileDevice::FileModificationTime);
    };
    const auto saveWithoutLocks = [&] {
        return inChild([&] {
            if (!withoutLocks())
                return std::string("no seccomp");
            const std::string said = errorOf([&] { saveGame(games.next, path); });
            return said + " | " + filesIn(dir).join(' ').toStdString();
        });
    };
    for (const int daysAhead : {0, 365}) {
        SCOPED_TRACE(daysAhead);
        ASSERT_TRUE(leave(daysAhead));
        EXPECT_EQ(saveWithoutLocks(), "saved | Save.reg");
    }

    // A save under way in another copy: its temporary is open.
    ASSERT_TRUE(leave(0));
    Child writer = startChild([&] {
        QFile file(temporary);
        if (!file.open(QIODevice::ReadWrite))
            return std::string("cannot open");
        sleep(60);
        return std::string();
    });
    // Waited for until it has the temporary open.
    bool open = false;
    for (int tries = 0; tries < 5000 && !open; ++tries) {
        for (const QString& fd :
             QDir(QStringLiteral("/proc/%1/fd").arg(writer.pid))
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            open = open ||
                   QFileInfo(QStringLiteral("/proc/%1/fd/").arg(writer.pid) + fd).symLinkTarget() ==
                       temporary;
        if (!open)
            usleep(1000);
    }
    ASSERT_TRUE(open);
    EXPECT_EQ(saveWithoutLocks(), "Failed to set data for 'Name'\nAnother copy of the game is "
                                  "writing '" +
                                      temporary.toStdString() +
                                      "'. Save again in a moment. | .Save.reg.zorbik-new Save.reg");
    kill(writer.pid, SIGKILL);
    finish(writer);
    EXPECT_EQ(saveWithoutLocks(), "saved | Save.reg");
    EXPECT_EQ(loadGame(path), games.next);
}

// What stands at the temporary's name and cannot be cleared away is named, with its folder,
// and the box says what to do; the old save stays.
TEST(FileSlot, TemporaryInTheWayIsNamed) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    const QString temporary = dir.filePath(".Save.reg.zorbik-new");
    saveGame(games.old, path);
    ASSERT_TRUE(QDir().mkdir(temporary));
    EXPECT_EQ(errorOf([&] { saveGame(games.next, path); }),
              "Failed to set data for 'Name'\n'" + temporary.toStdString() +
                  "' is a folder, in the way of the save. Move it elsewhere, then save again.");
    EXPECT_TRUE(QFileInfo(temporary).isDir());
    EXPECT_EQ(loadGame(path), games.old);

    // Another user's, in a shared folder where no one removes what is not theirs.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user";
    ASSERT_TRUE(QDir().rmdir(temporary));
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()), 01777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(path), 0666), 0);
    {
        QFile file(temporary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::string said = inChild([&] {
        if (!becomePlayer())
            return std::string("cannot drop root");
        return errorOf([&] { saveGame(games.next, path); });
    });
    EXPECT_EQ(said, "Failed to set data for 'Name'\n'" + temporary.toStdString() +
                        "' is in the way of the save, and you may not remove it (Operation not "
                        "permitted). Ask its owner to remove it, or keep the saved game in a "
                        "folder of your own.");
    EXPECT_EQ(loadGame(path), games.old);
}

// The wait is the real clock's in the game: a copy stopped while it holds the slot is
// alive, and is waited for 3 s, not much less and not for ever.
TEST(FileSlot, StoppedHolderIsWaitedForThreeSeconds) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    saveGame(games.old, path);
    const pid_t holder = forkHolder(path, Holder::Stopped);
    ASSERT_GT(holder, 0);

    const std::string said = inChild([&] {
        alarm(30);
        const auto start = std::chrono::steady_clock::now();
        const std::string error = errorOf([&] { saveGame(games.next, path); });
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        return error + (ms >= 2900 && ms < 20000 ? " after 3 s" : " after " + std::to_string(ms));
    });
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(said, "Cannot use the saved game '" + path.toStdString() +
                        "' (another copy of the game (PID " + std::to_string(holder) +
                        ", stopped) has been using it for over 3 s)\nLet that copy go on (kill "
                        "-CONT " +
                        std::to_string(holder) + ") or close it, then try again. after 3 s");
    EXPECT_EQ(loadGame(path), games.old);
}

// A damaged slot on a disk too full for its replacement stays where it was, whole, with
// nothing moved aside and no temporary left: the next load still finds what was there.
TEST(FileSlot, FailedSaveOverADamagedSlotMovesNothing) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    MemorySlot memory;
    saveGame(games.old, memory);
    QByteArray damaged = *memory.bytes();
    damaged.insert(damaged.indexOf("\"Age\""), "stray words\r\n");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    const auto limit = static_cast<rlim_t>(damaged.size() / 2);
    const std::string said = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            return std::string("no limit");
        return errorOf([&] { saveGame(games.next, path); });
    });
    EXPECT_EQ(said.substr(0, said.find('\'')), "Failed to set data for ");
    EXPECT_EQ(said.substr(said.find('\n') + 1),
              "Cannot write in the folder '" + dir.path().toStdString() +
                  "' (File too large). Raise the limit on file sizes, then save again.");
    EXPECT_EQ(contents(path), damaged);
    EXPECT_EQ(filesIn(dir), QStringList{"Save.reg"});
}

// The box gives the system's own reason, a name too long among them; a link whose folder
// is gone makes no folder there; a link to a file that is gone makes that file.
TEST(FileSlot, RealReasonsAndNoFoldersElsewhere) {
    Games games;
    QTemporaryDir dir;
    const QString longName = dir.filePath(QString(250, u'x'));
    EXPECT_EQ(errorOf([&] { saveGame(games.next, longName); }),
              "Failed to set data for 'Name'\nCannot write in the folder '" +
                  dir.path().toStdString() +
                  "' (File name too long). Keep the saved game in a folder with a shorter name.");
    EXPECT_EQ(filesIn(dir), QStringList{});

    ASSERT_TRUE(QDir().mkdir(dir.filePath("slot")));
    const QString path = dir.filePath("slot/Save.reg");
    const QString gone = dir.filePath("gone/deeper/Save.reg");
    ASSERT_TRUE(QFile::link(gone, path));
    EXPECT_EQ(errorOf([&] { saveGame(games.next, path); }),
              "Cannot create the saved game '" + path.toStdString() + "' (it links to '" +
                  gone.toStdString() +
                  "', in a folder that does not exist)\nMake that folder yourself, or let the "
                  "game write in the one above it, then try again.");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gone")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"slot"});

    ASSERT_TRUE(QDir().mkdir(dir.filePath("synced")));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(dir.filePath("synced/Save.reg"), path));
    EXPECT_EQ(errorOf([&] { saveGame(games.next, path); }), "saved");
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(loadGame(dir.filePath("synced/Save.reg")), games.next);
}
