// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/SlotStorage.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zorbik::save {

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Beside the slot under its name, ".tmp-" and six letters or digits: a name only a save
// writes, so nothing else beside the slot is ever taken for its leftover.
const QString kTemporaryInfix = QStringLiteral(".tmp-");
constexpr qsizetype kTemporaryLetters = 6;

bool isOurTemporary(const QString& name, const QString& slotName) {
    const QString prefix = slotName + kTemporaryInfix;
    if (name.size() != prefix.size() + kTemporaryLetters || !name.startsWith(prefix))
        return false;
    for (QChar c : QStringView(name).sliced(prefix.size())) {
        if (!(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z') && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

// Read rather than set, as umask() can only change it to tell it.
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line; !(line = status.readLine()).isEmpty();) {
            if (line.startsWith("Umask:"))
                return static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    return 022;
}

// Makes a rename in the folder last through a power cut.
void syncFolder(const QString& folder) {
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // some file systems cannot; the rename itself has happened
        ::close(fd);
    }
}

class FileWriter : public SlotWriter {
public:
    explicit FileWriter(const QString& target)
        : target_(target), file_(target + kTemporaryInfix + QStringLiteral("XXXXXX")) {}

    bool open(QString* error) {
        if (!file_.open()) {
            *error = file_.errorString();
            return false;
        }
        // A save keeps what the player allowed the old one; a new one gets what any new
        // file would, where QTemporaryFile makes it private.
        struct stat old {};
        const mode_t mode = ::stat(encoded(target_).constData(), &old) == 0
                                ? old.st_mode & 07777
                                : 0666 & ~currentUmask();
        ::fchmod(file_.handle(), mode);
        return true;
    }

    // Straight to the file, so the line at which the disk fills up is the one that fails,
    // with the system's own reason.
    bool write(QByteArrayView bytes, QString* error) override {
        const char* data = bytes.data();
        for (qsizetype left = bytes.size(); left > 0;) {
            const ssize_t n = ::write(file_.handle(), data, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                *error = systemError(n < 0 ? errno : ENOSPC);
                return false;
            }
            data += n;
            left -= n;
        }
        return true;
    }

    bool commit(QString* error) override {
        if (::fsync(file_.handle()) != 0) {
            *error = systemError(errno);
            return false;
        }
        file_.close();
        if (::rename(encoded(file_.fileName()).constData(), encoded(target_).constData()) != 0) {
            *error = systemError(errno);
            return false;
        }
        file_.setAutoRemove(false);
        // Without this a power cut can lose the new name, and the old save with it.
        syncFolder(QFileInfo(target_).absolutePath());
        return true;
    }

private:
    QString target_;
    QTemporaryFile file_; // removes itself unless committed
};

class MemoryWriter : public SlotWriter {
public:
    explicit MemoryWriter(std::optional<QByteArray>& target) : target_(target) {}
    bool write(QByteArrayView bytes, QString*) override {
        pending_.append(bytes);
        return true;
    }
    bool commit(QString*) override {
        target_ = pending_;
        return true;
    }

private:
    std::optional<QByteArray>& target_;
    QByteArray pending_;
};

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

// What stands in the slot's place when it is not a file.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("not a regular file");
}

QString notAFile(mode_t mode) {
    return QStringLiteral("it is %1, not a file").arg(kindOf(mode));
}

} // namespace

FileSlot::FileSlot(QString path) : path_(std::move(path)) {}
FileSlot::~FileSlot() = default;

QString FileSlot::where() const {
    return QDir::toNativeSeparators(path_);
}

QString FileSlot::target() const {
    // As many links as the system itself follows before it gives up.
    constexpr int kMostLinks = 40;
    QString path = path_;
    for (int i = 0; i < kMostLinks; ++i) {
        const QFileInfo info(path);
        // A link to anything but a file (a pipe, a device) is itself what a save moves
        // aside and replaces: nothing it points at is ever renamed.
        if (!info.isSymLink())
            return info.exists() && !info.isFile() ? path_ : path;
        path = info.symLinkTarget();
    }
    return path_;
}

bool FileSlot::prepare(QString* error) {
    const QString folder = QFileInfo(target()).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error =
            QStringLiteral("cannot create the folder '%1'").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    removeStaleTemporaries(target());
    return true;
}

SlotStorage::Contents FileSlot::read(qint64 maxBytes) {
    const QByteArray name = encoded(target());
    // Looked at before it is opened, so no device is ever opened; opened without waiting
    // and looked at again, so a pipe put in its place in between cannot stop the game.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT)
            return {Status::missing, {}, {}};
        return {Status::failed, {}, systemError(errno)};
    }
    if (!S_ISREG(info.st_mode))
        return {Status::failed, {}, notAFile(info.st_mode)};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {Status::missing, {}, {}};
        return {Status::failed, {}, systemError(errno)};
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {Status::failed, {}, notAFile(info.st_mode)};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {Status::failed, {}, file.errorString()};
    }
    if (info.st_size > maxBytes)
        return {Status::tooLarge, {}, {}};
    // In pieces, so a file that grows while it is read cannot grow without limit here.
    QByteArray bytes;
    bytes.reserve(info.st_size);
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
    auto writer = std::make_unique<FileWriter>(target());
    if (!writer->open(error))
        return nullptr;
    return writer;
}

bool FileSlot::setAside(QString* error) {
    const QString from = target();
    constexpr int kMostCopies = 1000;
    for (int n = 0; n < kMostCopies; ++n) {
        const QString to =
            from + QStringLiteral(".damaged") + (n == 0 ? QString() : u'.' + QString::number(n));
        // Never over a name that is taken, nor by copying: what stands in the slot's place
        // may be a pipe or a folder.
        if (::renameat2(AT_FDCWD, encoded(from).constData(), AT_FDCWD, encoded(to).constData(),
                        RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL) {
            *error = systemError(errno);
            return false;
        }
        // A file system that cannot refuse to replace: look first.
        if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
            continue;
        if (::rename(encoded(from).constData(), encoded(to).constData()) == 0)
            return true;
        *error = systemError(errno);
        return false;
    }
    *error = QStringLiteral("%1 damaged copies are in the way").arg(kMostCopies);
    return false;
}

bool FileSlot::lock(QString* error) {
    const QString slot = target();
    QDir().mkpath(QFileInfo(slot).absolutePath());
    lock_ = std::make_unique<QLockFile>(slot + QStringLiteral(".lock"));
    // A copy killed while it held the lock leaves the file behind, and one killed as it
    // wrote it leaves no owner in it: QLockFile takes either over once it is a second old,
    // but never from a copy still running, which holds a system lock on it too.
    lock_->setStaleLockTime(1000);
    // Asked again at steps from 1 ms up rather than QLockFile's own, which begin at
    // 100 ms: two copies saving at once should hardly wait.
    QDeadlineTimer deadline(kLockWaitMs);
    for (unsigned long step = 1; !lock_->tryLock(0); step = std::min(2 * step, 20UL)) {
        if (lock_->error() != QLockFile::LockFailedError) {
            // No lock can be made where no copy of the game can write (a read-only
            // folder, a full disk): a load goes on alone, and a save fails at its write,
            // with the reason.
            lock_.reset();
            return true;
        }
        if (deadline.hasExpired()) {
            lock_.reset();
            *error = QStringLiteral("another copy of the game has been using it for over %1 s")
                         .arg(kLockWaitMs / 1000);
            return false;
        }
        QThread::msleep(step);
    }
    return true;
}

void FileSlot::unlock() {
    lock_.reset();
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
