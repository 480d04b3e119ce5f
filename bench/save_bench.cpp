// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// How long "Сохранить" followed by "Загрузить" takes: the store itself in memory, the same
// through a file without flushing to the disk, and the game's own atomic file slot, whose
// commit waits for the disk. The last two differ by what fsync costs; Fsync times it alone.
// BigSlotLoad and BigSlotSave time each on its own for a hand-grown slot of 40 000 more
// values (1 MB); BigSlotSaveSynced is the save through the game's own slot, fsync and all.
#include "save/GameSlot.h"
#include "save/SavedGameStore.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace zorbik;

// A file replaced through a temporary and a rename, as FileSlot does, but never synced.
class UnsyncedFileSlot : public save::SlotStorage {
public:
    explicit UnsyncedFileSlot(QString path) : path_(std::move(path)) {}

    QString where() const override { return path_; }
    bool prepare(QString*) override { return true; }
    Contents read(qint64) override {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return {Status::missing, {}, {}};
        return {Status::ok, file.readAll(), {}};
    }
    bool setAside(QString*) override { return false; }
    std::unique_ptr<save::SlotWriter> beginWrite(QString* error) override {
        auto writer = std::make_unique<Writer>(path_);
        if (!writer->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = writer->file.errorString();
            return nullptr;
        }
        return writer;
    }

private:
    struct Writer : save::SlotWriter {
        explicit Writer(const QString& target) : path(target), file(target + ".new") {}
        bool write(QByteArrayView bytes, QString*) override {
            return file.write(bytes.data(), bytes.size()) == bytes.size();
        }
        bool commit(QString*) override {
            file.close();
            return ::rename(QFile::encodeName(file.fileName()).constData(),
                            QFile::encodeName(path).constData()) == 0;
        }
        QString path;
        QFile file;
    };
    QString path_;
};

// A game well under way, so the save is as long as a real one.
SavedGame gameUnderWay() {
    PetState state;
    state.setName("Зорбик-Программист");
    state.set(StatId::know, 64);
    state.set(StatId::age, 57);
    state.setLessonDone(LessonId::N15, true);
    state.setLessonDone(LessonId::DOS1, true);
    return savedGameOf(state, true);
}

template <typename Slot> void roundTrip(benchmark::State& bench, Slot& slot) {
    SavedGame game = gameUnderWay();
    for (auto _ : bench) {
        save::saveGame(game, slot);
        game = save::loadGame(slot);
    }
    if (game != gameUnderWay())
        bench.SkipWithError("the game did not come back as it was saved");
}

// Somewhere on a real disk: a tmpfs would make fsync free.
QString benchFolder() {
    const char* folder = std::getenv("ZORBIK_BENCH_DIR");
    return folder ? QString::fromLocal8Bit(folder) : QDir::currentPath();
}

void MemorySlotRoundTrip(benchmark::State& bench) {
    save::MemorySlot slot;
    roundTrip(bench, slot);
}
BENCHMARK(MemorySlotRoundTrip)->Unit(benchmark::kMicrosecond);

void UnsyncedFileRoundTrip(benchmark::State& bench) {
    QTemporaryDir folder(benchFolder() + QStringLiteral("/save_bench-XXXXXX"));
    UnsyncedFileSlot slot(folder.filePath(QStringLiteral("Save.reg")));
    roundTrip(bench, slot);
}
BENCHMARK(UnsyncedFileRoundTrip)->Unit(benchmark::kMicrosecond);

void FileSlotRoundTrip(benchmark::State& bench) {
    QTemporaryDir folder(benchFolder() + QStringLiteral("/save_bench-XXXXXX"));
    save::FileSlot slot(folder.filePath(QStringLiteral("Save.reg")));
    roundTrip(bench, slot);
}
BENCHMARK(FileSlotRoundTrip)->Unit(benchmark::kMicrosecond);

// The game's save with 40 000 values the player added, about 1 MB.
QByteArray bigSlot() {
    save::MemorySlot slot;
    save::saveGame(gameUnderWay(), slot);
    QByteArray bytes = *slot.bytes();
    for (int i = 0; i < 40000; ++i)
        bytes += "\"Extra" + QByteArray::number(i) + "\"=\"hand-added\"\r\n";
    return bytes;
}

// A REGEDIT4 export of the game's save, in Windows-1251, with another key of `lines`
// continued hex lines and a last line that is not hex: the shape that once made reading
// go back over the rest of the file from every line.
QByteArray regedit4Slot(int lines) {
    save::MemorySlot slot;
    save::saveGame(gameUnderWay(), slot);
    QString text = QString::fromUtf8(*slot.bytes());
    text.replace(QStringLiteral("Windows Registry Editor Version 5.00"),
                 QStringLiteral("REGEDIT4"));
    QByteArray bytes = QStringEncoder("windows-1251").encode(text);
    bytes += "\r\n[HKEY_CURRENT_USER\\X]\r\n";
    bytes += QByteArray("\"a\"=hex:01,\\\r\n").repeated(lines);
    return bytes + "zz";
}

template <typename Slot, typename Step>
void slotFile(benchmark::State& bench, const QByteArray& bytes, Step step) {
    QTemporaryDir folder(benchFolder() + QStringLiteral("/save_bench-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("Save.reg"));
    Slot slot(path);
    SavedGame game = gameUnderWay();
    for (auto _ : bench) {
        // Each round starts from the file as the player left it.
        bench.PauseTiming();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            bench.SkipWithError("cannot write in the bench folder");
            return;
        }
        file.close();
        bench.ResumeTiming();
        step(game, slot);
    }
    bench.counters["bytes"] = static_cast<double>(bytes.size());
    if (QFileInfo(path).size() < bytes.size() / 2)
        bench.SkipWithError("the save dropped what the player added");
}

template <typename Slot, typename Step> void bigSlot(benchmark::State& bench, Step step) {
    slotFile<Slot>(bench, bigSlot(), step);
}

void load(SavedGame& game, save::SlotStorage& slot) {
    game = save::loadGame(slot);
}

void save(SavedGame& game, save::SlotStorage& slot) {
    save::saveGame(game, slot);
}

void BigSlotLoad(benchmark::State& bench) {
    bigSlot<save::FileSlot>(bench, load);
}
BENCHMARK(BigSlotLoad)->Unit(benchmark::kMillisecond);

// The store's own work, and then with the wait for the disk to take 1 MB.
void BigSlotSave(benchmark::State& bench) {
    bigSlot<UnsyncedFileSlot>(bench, save);
}
BENCHMARK(BigSlotSave)->Unit(benchmark::kMillisecond);

void BigSlotSaveSynced(benchmark::State& bench) {
    bigSlot<save::FileSlot>(bench, save);
}
BENCHMARK(BigSlotSaveSynced)->Unit(benchmark::kMillisecond);

// The REGEDIT4 slot of 40 000 continued lines (561 KB), twice and four times that, and
// the largest one a save can write back (about 299 000 lines, 4 MiB): time in proportion
// to the lines is a file read once. The 1 MB slot above is the yardstick.
int regedit4Lines(benchmark::State& bench) {
    if (bench.range(0) > 0)
        return static_cast<int>(bench.range(0));
    const qsizetype line = QByteArray("\"a\"=hex:01,\\\r\n").size();
    const qsizetype room = save::SavedGameStore::kMaxSlotBytes - 4096 - regedit4Slot(0).size();
    return static_cast<int>(room / line);
}

void Regedit4Load(benchmark::State& bench) {
    slotFile<save::FileSlot>(bench, regedit4Slot(regedit4Lines(bench)), load);
}
BENCHMARK(Regedit4Load)->Arg(40000)->Arg(80000)->Arg(160000)->Arg(0)->Unit(benchmark::kMillisecond);

void Regedit4Save(benchmark::State& bench) {
    slotFile<UnsyncedFileSlot>(bench, regedit4Slot(regedit4Lines(bench)), save);
}
BENCHMARK(Regedit4Save)->Arg(40000)->Arg(0)->Unit(benchmark::kMillisecond);

// "Сохранить" then "Загрузить" through the game's own slot in a folder that holds
// range(0) other files: the commands look at the slot's own few names only, so the cost
// is the same however full the folder is. scripts/bench counts the instructions of
// crowdedCommands alone under callgrind, the folder's making left out.
// Every call in the process, the runs that find the number of iterations included, as
// callgrind counts them all.
double crowdedCalls = 0;

[[gnu::noinline]] void crowdedCommands(SavedGame& game, save::SlotStorage& slot) {
    ++crowdedCalls;
    save::saveGame(game, slot);
    game = save::loadGame(slot);
}

void CrowdedFolder(benchmark::State& bench) {
    QTemporaryDir folder(benchFolder() + QStringLiteral("/save_bench-XXXXXX"));
    for (int i = 0; i < bench.range(0); ++i) {
        const QByteArray name =
            QFile::encodeName(folder.filePath(QStringLiteral("other-%1").arg(i)));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            bench.SkipWithError("cannot fill the bench folder");
            return;
        }
        ::close(fd);
    }
    save::FileSlot slot(folder.filePath(QStringLiteral("Save.reg")));
    SavedGame game = gameUnderWay();
    // Once first, outside what is counted: what the process does only once is no cost of
    // the folder.
    save::saveGame(game, slot);
    for (auto _ : bench)
        crowdedCommands(game, slot);
    bench.counters["calls"] = crowdedCalls;
    if (game != gameUnderWay())
        bench.SkipWithError("the game did not come back as it was saved");
}
BENCHMARK(CrowdedFolder)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One write of a save's size and the fsync that makes it durable.
void Fsync(benchmark::State& bench) {
    QTemporaryDir folder(benchFolder() + QStringLiteral("/save_bench-XXXXXX"));
    QFile file(folder.filePath(QStringLiteral("sync")));
    if (!file.open(QIODevice::WriteOnly)) {
        bench.SkipWithError("cannot write in the bench folder");
        return;
    }
    const QByteArray bytes(1200, 'x');
    for (auto _ : bench) {
        file.seek(0);
        file.write(bytes);
        file.flush();
        ::fsync(file.handle());
    }
}
BENCHMARK(Fsync)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
