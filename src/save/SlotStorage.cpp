#include "save/SlotStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zorbik::save {

namespace {

class FileWriter : public SlotWriter {
public:
    explicit FileWriter(const QString& path) : file_(path) {}

    bool open(QString* error) {
        if (file_.open(QIODevice::WriteOnly))
            return true;
        *error = file_.errorString();
        return false;
    }

    // Flushed at once, so the line at which the disk fills up is the one that fails.
    bool write(QByteArrayView bytes) override {
        return file_.write(bytes.data(), bytes.size()) == bytes.size() && file_.flush();
    }
    bool commit() override { return file_.commit(); }

private:
    QSaveFile file_; // removes its temporary unless committed
};

class MemoryWriter : public SlotWriter {
public:
    explicit MemoryWriter(std::optional<QByteArray>& target) : target_(target) {}
    bool write(QByteArrayView bytes) override {
        pending_.append(bytes);
        return true;
    }
    bool commit() override {
        target_ = pending_;
        return true;
    }

private:
    std::optional<QByteArray>& target_;
    QByteArray pending_;
};

} // namespace

QString FileSlot::where() const {
    return QDir::toNativeSeparators(path_);
}

bool FileSlot::prepare(QString* error) {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error =
            QStringLiteral("cannot create the folder '%1'").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    if (QFileInfo(path_).isDir()) {
        *error = QStringLiteral("a folder of that name is in the way");
        return false;
    }
    return true;
}

SlotStorage::Contents FileSlot::read() {
    QFile file(path_);
    if (!file.exists())
        return {Status::missing, {}, {}};
    if (QFileInfo(path_).isDir())
        return {Status::failed, {}, QStringLiteral("a folder of that name is in the way")};
    if (!file.open(QIODevice::ReadOnly))
        return {Status::failed, {}, file.errorString()};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {Status::failed, {}, file.errorString()};
    return {Status::ok, std::move(bytes), {}};
}

std::unique_ptr<SlotWriter> FileSlot::beginWrite(QString* error) {
    auto writer = std::make_unique<FileWriter>(path_);
    if (!writer->open(error))
        return nullptr;
    return writer;
}

SlotStorage::Contents MemorySlot::read() {
    if (!bytes_)
        return {Status::missing, {}, {}};
    return {Status::ok, *bytes_, {}};
}

std::unique_ptr<SlotWriter> MemorySlot::beginWrite(QString*) {
    return std::make_unique<MemoryWriter>(bytes_);
}

} // namespace zorbik::save
