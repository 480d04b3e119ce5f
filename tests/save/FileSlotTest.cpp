#include "SaveTestSupport.h"
#include "save/GameSlot.h"
#include "support/VirtualClock.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zorbik;
using namespace zorbik::save;
using namespace zorbik::test;

namespace {

struct Games {
    VirtualClock clock;
    VirtualTimer& timer5 = clock.makeTimer(150000, false);
    PetState old, next;
    Games() {
        makeDistinct(old, 7);
        makeDistinct(next, 8);
        timer5.enable();
    }
};

// The slot's game as a fresh one loads it (the walk item is never saved).
Snapshot loaded(const QString& path) {
    VirtualClock clock;
    VirtualTimer& timer5 = clock.makeTimer(150000, false);
    PetState state;
    loadGame(state, timer5, path);
    Snapshot s = snapshot(state, timer5);
    s.items[index(ItemId::N33)] = false;
    return s;
}

Snapshot saved(const PetState& state, const Timer& timer5) {
    Snapshot s = snapshot(state, timer5);
    s.items[index(ItemId::N33)] = false;
    return s;
}

// Runs body in a child process and returns what it wrote to its pipe.
template <typename F> std::string inChild(F body) {
    int out[2];
    if (pipe(out) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        const std::string said = body();
        (void)!write(out[1], said.data(), said.size());
        _exit(0);
    }
    close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return said;
}

template <typename F> std::string errorOf(F body) {
    try {
        body();
    } catch (const StoreError& error) {
        return error.what();
    }
    return "saved";
}

} // namespace

// A save into a folder it may not write to fails at "Name" and keeps the old save.
TEST(FileSlot, ReadOnlyFolderKeepsTheOldSave) {
    Games games;
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    const QString folder = dir.filePath("slot");
    const QString path = folder + "/Save.reg";
    saveGame(games.old, games.timer5, path);
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));

    const std::string said = inChild([&] {
        // Root writes anywhere; the player does not.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return std::string("cannot drop root");
        return errorOf([&] { saveGame(games.next, games.timer5, path); });
    });
    EXPECT_EQ(said, "Failed to set data for 'Name'");
    EXPECT_EQ(loaded(path), saved(games.old, games.timer5));
}

// A disk that fills up in the middle of a save fails at the value it reached, keeps the
// old save and leaves no temporary behind.
TEST(FileSlot, FullDiskKeepsTheOldSave) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    saveGame(games.old, games.timer5, path);
    MemorySlot memory;
    saveGame(games.next, games.timer5, memory);
    const auto limit = static_cast<rlim_t>(memory.bytes()->indexOf("\"Age\"") + 3);

    const std::string said = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0)
            return std::string("no limit");
        return errorOf([&] { saveGame(games.next, games.timer5, path); });
    });
    EXPECT_EQ(said, "Failed to set data for 'Age'");
    EXPECT_EQ(loaded(path), saved(games.old, games.timer5));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Save.reg"});
}

// Killed at any moment while saving again and again, the slot always holds one whole
// save, old or new.
TEST(FileSlot, KilledMidSaveLeavesAWholeSave) {
    Games games;
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    saveGame(games.old, games.timer5, path);
    const Snapshot a = saved(games.old, games.timer5);
    const Snapshot b = saved(games.next, games.timer5);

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
                saveGame(games.next, games.timer5, path);
                saveGame(games.old, games.timer5, path);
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

        Snapshot now;
        try {
            now = loaded(path);
        } catch (const StoreError& error) {
            FAIL() << "round " << rounds << ": " << error.what();
        }
        ASSERT_TRUE(now == a || now == b) << "round " << rounds << ": " << now;
    }
}
