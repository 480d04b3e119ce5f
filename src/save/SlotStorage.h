// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QLockFile>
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
    virtual bool commit(QString* error) = 0;
};

// Where the store's bytes live: a file in the game, a buffer (or a failing sink) in tests.
class SlotStorage {
public:
    enum class Status { ok, missing, failed, tooLarge };
    struct Contents {
        Status status = Status::missing;
        QByteArray bytes;
        QString error; // why it failed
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
    // Moves the contents out of the slot's way, keeping them; false with *error set when
    // they cannot be moved.
    virtual bool setAside(QString* error) = 0;
    // Two users of one slot take turns: each holds it from its read to its write. False,
    // with *error set, when another has held it too long.
    virtual bool lock(QString*) { return true; }
    virtual void unlock() {}
};

// A file, replaced atomically: written to Save.reg.tmp-XXXXXX beside it, synced, renamed
// over it, and the folder synced. Its folder is made when missing. Only a regular file is
// read, opened without waiting, so a pipe or a device in its place cannot stop the game.
// Writes go straight to the disk, so a full disk fails at the line it hits. A file set
// aside becomes <name>.damaged in the same folder, or <name>.damaged.N when taken. A
// symbolic link is followed: the file it names is the slot, and everything of the slot
// lies beside that. Copies of the game take turns through <name>.lock beside it.
class FileSlot : public SlotStorage {
public:
    explicit FileSlot(QString path);
    ~FileSlot() override;

    QString where() const override;
    bool prepare(QString* error) override;
    Contents read(qint64 maxBytes) override;
    std::unique_ptr<SlotWriter> beginWrite(QString* error) override;
    bool setAside(QString* error) override;
    bool lock(QString* error) override;
    void unlock() override;

    // How long lock() waits for another copy of the game.
    static constexpr int kLockWaitMs = 3000;

private:
    // The file the slot is, its links followed.
    QString target() const;

    QString path_;
    std::unique_ptr<QLockFile> lock_;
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

private:
    std::optional<QByteArray> bytes_;
    QList<QByteArray> aside_;
};

} // namespace zorbik::save
