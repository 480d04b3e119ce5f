// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zorbik::save {

// Replaces a slot's contents: nothing changes until commit() succeeds, and a writer
// dropped before that leaves the old contents as they were. A failure sets *error to what
// the system said.
class SlotWriter {
public:
    virtual ~SlotWriter() = default;
    virtual bool write(QByteArrayView bytes, QString* error) = 0;
    // Makes what was written last through a crash or a power cut, before anything is
    // moved out of its way.
    virtual bool sync(QString*) { return true; }
    virtual bool commit(QString* error) = 0;
};

// Where the store's bytes live: a file in the game, a buffer (or a failing sink) in tests.
class SlotStorage {
public:
    enum class Status { ok, missing, failed, tooLarge };
    struct Contents {
        Status status = Status::missing;
        QByteArray bytes;
        QString error;   // why it failed
        qint64 size = 0; // of contents too large, when known
    };

    virtual ~SlotStorage() = default;
    // How the player knows this slot in a message.
    virtual QString where() const = 0;
    // Makes room for a slot that may not exist yet, and clears away what an interrupted
    // save left; false with *error set when it cannot.
    virtual bool prepare(QString* error) = 0;
    // tooLarge, with nothing read, when the contents are over maxBytes.
    virtual Contents read(qint64 maxBytes) = 0;
    // nullptr with *error set when no writing can even begin.
    virtual std::unique_ptr<SlotWriter> beginWrite(QString* error) = 0;
    // Moves the contents out of the slot's way, keeping them, once their replacement is
    // written and synced and just before it is committed; false with *error set when they
    // cannot be moved.
    virtual bool setAside(QString* error) = 0;
    // Undoes setAside() when the commit after it failed.
    virtual void putBack() {}
    // Two users of one slot take turns: each holds it from its read to its write. False,
    // with *error set and *remedy saying what the player can do, when another has held it
    // too long or the turn cannot be taken at all; a load may go on where a save may not.
    enum class Use { load, save };
    virtual bool lock(Use, QString* /*error*/, QString* /*remedy*/) { return true; }
    virtual void unlock() {}
};

// What FileSlot::lock() tells time by while it waits; tests give it one that never sleeps.
class LockClock {
public:
    virtual ~LockClock() = default;
    virtual qint64 nowMs() = 0;
    // False when the wait is to end at once: the game is closing.
    virtual bool sleepMs(int ms) = 0;
};

// A file, replaced atomically: written to .<name>.zorbik-new beside it, synced, renamed
// over it, and the folder synced. Its own folder is made when missing, never one a link
// points into. Only a regular file is read, opened without waiting, so a pipe or a device
// in its place cannot stop the game. Writes go straight to the disk, so a full disk fails
// at the line it hits. A file set aside becomes <name>.damaged in the same folder, or
// <name>.damaged.N when taken. A symbolic link is followed: the file it names is the slot,
// and everything of the slot lies beside that. Copies of the game take turns through an
// flock(2) on <name>.lock beside it. A new file is the player's alone beyond the umask;
// one that replaces a regular file the player may read and write keeps that file's mode.
class FileSlot : public SlotStorage {
public:
    explicit FileSlot(QString path, LockClock* clock = nullptr);
    ~FileSlot() override;
    FileSlot(const FileSlot&) = delete;
    FileSlot& operator=(const FileSlot&) = delete;

    QString where() const override;
    bool prepare(QString* error) override;
    Contents read(qint64 maxBytes) override;
    std::unique_ptr<SlotWriter> beginWrite(QString* error) override;
    bool setAside(QString* error) override;
    void putBack() override;
    bool lock(Use use, QString* error, QString* remedy) override;
    void unlock() override;

    // How long lock() waits for another copy of the game.
    static constexpr int kLockWaitMs = 3000;

private:
    // The file the slot is, its links followed.
    QString target() const;

    QString path_;
    LockClock* clock_;
    QString lockPath_;
    int lockFd_ = -1; // holds the flock while not -1
    // Where setAside() put the old contents, and whether as a second name of the file
    // that still stands in the slot's place.
    QString asideTo_;
    bool asideLinked_ = false;
};

// A slot in memory; nothing in it until something is committed.
class MemorySlot : public SlotStorage {
public:
    MemorySlot() = default;
    explicit MemorySlot(QByteArray bytes) : bytes_(std::move(bytes)) {}

    const std::optional<QByteArray>& bytes() const { return bytes_; }
    // Everything set aside, oldest first.
    const QList<QByteArray>& setAsideBytes() const { return aside_; }

    QString where() const override { return QStringLiteral("memory"); }
    bool prepare(QString*) override { return true; }
    Contents read(qint64 maxBytes) override;
    std::unique_ptr<SlotWriter> beginWrite(QString* error) override;
    bool setAside(QString* error) override;
    void putBack() override;

private:
    std::optional<QByteArray> bytes_;
    QList<QByteArray> aside_;
};

} // namespace zorbik::save
