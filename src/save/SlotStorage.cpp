#include "save/SlotStorage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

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

// QSaveFile writes beside the slot under its name and six random letters. A word of six
// letters in one case, or capitalised, is more likely the player's own copy
// (Save.reg.backup, Save.reg.Before): that is left alone, at the price of now and then
// leaving a leftover of ours.
bool isOurTemporary(const QString& name, const QString& slotName) {
    if (name.size() != slotName.size() + 7 || !name.startsWith(slotName + u'.'))
        return false;
    const QStringView letters = QStringView(name).sliced(slotName.size() + 1);
    int upper = 0;
    for (QChar c : letters) {
        if (c >= u'A' && c <= u'Z')
            ++upper;
        else if (c < u'a' || c > u'z')
            return false;
    }
    const bool capitalised = upper == 1 && letters[0].isUpper();
    return upper > 0 && upper < letters.size() && !capitalised;
}

// A save in progress takes well under a second; a temporary a minute old was left by a
// save that was killed or lost its power.
constexpr qint64 kStaleTemporaryMs = 60 * 1000;

void removeStaleTemporaries(const QString& path) {
    const QFileInfo slot(path);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList entries =
        slot.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (isOurTemporary(entry.fileName(), slot.fileName()) &&
            entry.lastModified().msecsTo(now) > kStaleTemporaryMs)
            QFile::remove(entry.filePath());
    }
}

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
    removeStaleTemporaries(path_);
    return true;
}

SlotStorage::Contents FileSlot::read(qint64 maxBytes) {
    QFile file(path_);
    if (!file.exists())
        return {Status::missing, {}, {}};
    if (QFileInfo(path_).isDir())
        return {Status::failed, {}, QStringLiteral("a folder of that name is in the way")};
    if (!file.open(QIODevice::ReadOnly))
        return {Status::failed, {}, file.errorString()};
    if (file.size() > maxBytes)
        return {Status::tooLarge, {}, {}};
    // In pieces, so a file that grows while it is read cannot grow without limit here.
    QByteArray bytes;
    bytes.reserve(file.size());
    char piece[64 * 1024];
    for (qint64 n; (n = file.read(piece, sizeof piece)) != 0;) {
        if (n < 0)
            return {Status::failed, {}, file.errorString()};
        if (bytes.size() + n > maxBytes)
            return {Status::tooLarge, {}, {}};
        bytes.append(piece, n);
    }
    return {Status::ok, std::move(bytes), {}};
}

std::unique_ptr<SlotWriter> FileSlot::beginWrite(QString* error) {
    auto writer = std::make_unique<FileWriter>(path_);
    if (!writer->open(error))
        return nullptr;
    return writer;
}

bool FileSlot::setAside(QString* error) {
    constexpr int kMostCopies = 1000;
    for (int n = 0; n < kMostCopies; ++n) {
        const QString target =
            path_ + QStringLiteral(".damaged") + (n == 0 ? QString() : u'.' + QString::number(n));
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            continue;
        QFile file(path_);
        if (file.rename(target))
            return true;
        if (!QFileInfo(target).exists()) {
            *error = file.errorString();
            return false;
        }
        // Taken between the look and the move: try the next number.
    }
    *error = QStringLiteral("%1 damaged copies are in the way").arg(kMostCopies);
    return false;
}

SlotStorage::Contents MemorySlot::read(qint64 maxBytes) {
    if (!bytes_)
        return {Status::missing, {}, {}};
    if (bytes_->size() > maxBytes)
        return {Status::tooLarge, {}, {}};
    return {Status::ok, *bytes_, {}};
}

bool MemorySlot::setAside(QString*) {
    if (bytes_)
        aside_.append(*std::exchange(bytes_, std::nullopt));
    return true;
}

std::unique_ptr<SlotWriter> MemorySlot::beginWrite(QString*) {
    return std::make_unique<MemoryWriter>(bytes_);
}

} // namespace zorbik::save
