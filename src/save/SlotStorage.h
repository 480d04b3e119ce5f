#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

namespace zorbik::save {

// Replaces a slot's contents: nothing changes until commit() succeeds, and a writer
// dropped before that leaves the old contents as they were.
class SlotWriter {
public:
    virtual ~SlotWriter() = default;
    virtual bool write(QByteArrayView bytes) = 0;
    virtual bool commit() = 0;
};

// Where the store's bytes live: a file in the game, a buffer (or a failing sink) in tests.
class SlotStorage {
public:
    enum class Status { ok, missing, failed };
    struct Contents {
        Status status = Status::missing;
        QByteArray bytes;
        QString error; // why it failed
    };

    virtual ~SlotStorage() = default;
    // How the player knows this slot in a message.
    virtual QString where() const = 0;
    // Makes room for a slot that may not exist yet; false with *error set when it cannot.
    virtual bool prepare(QString* error) = 0;
    virtual Contents read() = 0;
    // nullptr with *error set when no writing can even begin.
    virtual std::unique_ptr<SlotWriter> beginWrite(QString* error) = 0;
};

// A file, replaced atomically through a temporary beside it; its folder is made when
// missing. Writes go straight to the disk, so a full disk fails at the line it hits.
class FileSlot : public SlotStorage {
public:
    explicit FileSlot(QString path) : path_(std::move(path)) {}

    QString where() const override;
    bool prepare(QString* error) override;
    Contents read() override;
    std::unique_ptr<SlotWriter> beginWrite(QString* error) override;

private:
    QString path_;
};

// A slot in memory; nothing in it until something is committed.
class MemorySlot : public SlotStorage {
public:
    MemorySlot() = default;
    explicit MemorySlot(QByteArray bytes) : bytes_(std::move(bytes)) {}

    const std::optional<QByteArray>& bytes() const { return bytes_; }

    QString where() const override { return QStringLiteral("memory"); }
    bool prepare(QString*) override { return true; }
    Contents read() override;
    std::unique_ptr<SlotWriter> beginWrite(QString* error) override;

private:
    std::optional<QByteArray> bytes_;
};

} // namespace zorbik::save
