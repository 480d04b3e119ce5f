// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/SlotStorage.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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

// Beside the slot, hidden, the slot's name between a dot and ".zorbik-new": a name no
// player gives a copy of theirs, and the only one the game ever cleans away. It is one
// name, not one a save, so finding a leftover costs one look however full the folder is.
QString temporaryFor(const QString& slot) {
    const QFileInfo info(slot);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".zorbik-new");
}

// A save in progress takes well under a second; a temporary a minute old was left by a
// save that was killed or lost its power.
constexpr qint64 kStaleTemporaryMs = 60 * 1000;

// Removes what a killed save left under the temporary's name. Whoever holds the turn knows
// no save is under way; without it (a file system with no locks) only an old one goes.
// False, with *error set, when it stays.
bool removeLeftover(const QString& temporary, bool turnHeld, QString* error) {
    const QByteArray name = encoded(temporary);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT;
    const qint64 ageMs = QDateTime::currentMSecsSinceEpoch() - qint64(info.st_mtim.tv_sec) * 1000;
    if (!turnHeld && ageMs < kStaleTemporaryMs) {
        *error = QStringLiteral("another copy of the game is saving it");
        return false;
    }
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        *error = systemError(errno);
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
    FileWriter(const QString& target, bool turnHeld)
        : target_(target), temporary_(temporaryFor(target)), turnHeld_(turnHeld) {}
    ~FileWriter() override {
        if (fd_ >= 0)
            ::close(fd_);
        if (made_ && !committed_)
            ::unlink(encoded(temporary_).constData());
    }
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    bool open(QString* error) {
        const QByteArray name = encoded(temporary_);
        for (int attempt = 0; fd_ < 0; ++attempt) {
            // Never through a link, and never over a file: one in the way is a leftover.
            fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         0600);
            if (fd_ >= 0)
                break;
            if (errno != EEXIST || attempt > 0) {
                *error = systemError(errno);
                return false;
            }
            if (!removeLeftover(temporary_, turnHeld_, error))
                return false;
        }
        made_ = true;
        // A save keeps what the player allowed the old one; a new one gets what any new
        // file would.
        struct stat old {};
        const mode_t mode = ::stat(encoded(target_).constData(), &old) == 0
                                ? old.st_mode & 07777
                                : 0666 & ~currentUmask();
        ::fchmod(fd_, mode);
        return true;
    }

    // Straight to the file, so the line at which the disk fills up is the one that fails,
    // with the system's own reason.
    bool write(QByteArrayView bytes, QString* error) override {
        const char* data = bytes.data();
        for (qsizetype left = bytes.size(); left > 0;) {
            const ssize_t n = ::write(fd_, data, static_cast<size_t>(left));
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

    bool sync(QString* error) override {
        if (synced_)
            return true;
        if (::fsync(fd_) != 0) {
            *error = systemError(errno);
            return false;
        }
        synced_ = true;
        return true;
    }

    bool commit(QString* error) override {
        if (!sync(error))
            return false;
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) {
            *error = systemError(errno);
            return false;
        }
        if (::rename(encoded(temporary_).constData(), encoded(target_).constData()) != 0) {
            *error = systemError(errno);
            return false;
        }
        committed_ = true;
        // Without this a power cut can lose the new name, and the old save with it.
        syncFolder(QFileInfo(target_).absolutePath());
        return true;
    }

private:
    QString target_;
    QString temporary_;
    bool turnHeld_;
    int fd_ = -1;
    bool made_ = false; // removed unless committed
    bool synced_ = false;
    bool committed_ = false;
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

// What stands in a file's place when it is not a regular file.
QString kindOf(mode_t mode) {
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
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

// Waits in earnest.
class SteadyClock : public LockClock {
public:
    qint64 nowMs() override { return timer_.elapsed(); }
    void sleepMs(int ms) override { QThread::msleep(static_cast<unsigned long>(ms)); }

private:
    QElapsedTimer timer_ = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
};

LockClock& steadyClock() {
    static SteadyClock clock;
    return clock;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

FileSlot::FileSlot(QString path, LockClock* clock)
    : path_(std::move(path)), clock_(clock ? clock : &steadyClock()) {}

FileSlot::~FileSlot() {
    unlock();
}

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
    const QString own = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(own)) {
        *error = QStringLiteral("cannot create the folder '%1'").arg(QDir::toNativeSeparators(own));
        return false;
    }
    // A link may point anywhere; no folder is made there.
    const QString slot = target();
    const QString folder = QFileInfo(slot).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        *error = QStringLiteral("it links to '%1', in a folder that does not exist")
                     .arg(QDir::toNativeSeparators(slot));
        return false;
    }
    QString ignored;
    removeLeftover(temporaryFor(slot), lockFd_ >= 0, &ignored);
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
    auto writer = std::make_unique<FileWriter>(target(), lockFd_ >= 0);
    if (!writer->open(error))
        return nullptr;
    return writer;
}

bool FileSlot::setAside(QString* error) {
    const QString from = target();
    const QByteArray fromName = encoded(from);
    struct stat info {};
    const bool regular = ::lstat(fromName.constData(), &info) == 0 && S_ISREG(info.st_mode);
    constexpr int kMostCopies = 1000;
    for (int n = 0; n < kMostCopies; ++n) {
        const QString to =
            from + QStringLiteral(".damaged") + (n == 0 ? QString() : u'.' + QString::number(n));
        const QByteArray toName = encoded(to);
        // A file gets a second name, so the slot is never without one until the new save
        // is renamed over it.
        if (regular) {
            if (::link(fromName.constData(), toName.constData()) == 0) {
                asideTo_ = to;
                asideLinked_ = true;
                return true;
            }
            if (errno == EEXIST)
                continue;
            // A file system without hard links: moved instead.
            if (errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP && errno != ENOSYS) {
                *error = systemError(errno);
                return false;
            }
        }
        // Never over a name that is taken, nor by copying: what stands in the slot's place
        // may be a pipe or a folder.
        if (::renameat2(AT_FDCWD, fromName.constData(), AT_FDCWD, toName.constData(),
                        RENAME_NOREPLACE) == 0) {
            asideTo_ = to;
            asideLinked_ = false;
            return true;
        }
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL) {
            *error = systemError(errno);
            return false;
        }
        // A file system that cannot refuse to replace: look first.
        if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
            continue;
        if (::rename(fromName.constData(), toName.constData()) == 0) {
            asideTo_ = to;
            asideLinked_ = false;
            return true;
        }
        *error = systemError(errno);
        return false;
    }
    *error = QStringLiteral("%1 damaged copies are in the way").arg(kMostCopies);
    return false;
}

void FileSlot::putBack() {
    if (asideTo_.isEmpty())
        return;
    const QByteArray aside = encoded(std::exchange(asideTo_, QString()));
    if (asideLinked_)
        ::unlink(aside.constData());
    else
        ::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, encoded(target()).constData(),
                    RENAME_NOREPLACE);
}

// An flock(2), which the system itself drops when the copy holding it ends however it
// ends, taken without waiting on a regular file opened without waiting and without
// following links: nothing standing at the lock's path can stop the game, and no
// leftover of a dead copy is ever mistaken for a live one.
bool FileSlot::lock(Use use, QString* error) {
    unlock();
    // The slot's own folder, so that even the first save takes its turn.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    lockPath_ = target() + QStringLiteral(".lock");
    const QByteArray name = encoded(lockPath_);
    const QString shown = QFileInfo(lockPath_).fileName();
    const auto notALock = [&](mode_t mode) {
        *error = QStringLiteral("%1 is %2, not a lock file").arg(shown, kindOf(mode));
        return false;
    };
    const qint64 start = clock_->nowMs();
    for (int step = 1;; step = std::min(2 * step, 20)) {
        // Looked at first, so no device is ever opened.
        struct stat info {};
        const bool there = ::lstat(name.constData(), &info) == 0;
        if (there && !S_ISREG(info.st_mode))
            return notALock(info.st_mode);
        constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | kFlags, 0666);
        // A lock another user left, readable but not writable, takes an flock as well.
        if (fd < 0 && errno == EACCES)
            fd = ::open(name.constData(), O_RDONLY | kFlags);
        if (fd < 0) {
            const int why = errno;
            if (::lstat(name.constData(), &info) != 0) {
                // None can be made here (a read-only folder, a full disk): nor can any
                // other copy take a turn, and a save fails at its write with the reason.
                return true;
            }
            if (!S_ISREG(info.st_mode))
                return notALock(info.st_mode);
            // A lock file the player may not open: a load reads alone, as reading
            // never harms the file.
            if (use == Use::load)
                return true;
            *error = QStringLiteral("%1 cannot be opened: %2").arg(shown, systemError(why));
            return false;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return notALock(opened.st_mode);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The copy before removed it as it let go: the file at the path now is the lock.
            struct stat now {};
            if (::stat(name.constData(), &now) == 0 && sameFile(now, opened)) {
                lockFd_ = fd;
                return true;
            }
            ::close(fd);
        } else {
            const int why = errno;
            ::close(fd);
            // A file system with no locks at all: every copy goes alone there.
            if (why != EWOULDBLOCK && why != EINTR)
                return true;
        }
        if (clock_->nowMs() - start >= kLockWaitMs) {
            *error = QStringLiteral("another copy of the game has been using it for over %1 s")
                         .arg(kLockWaitMs / 1000);
            return false;
        }
        clock_->sleepMs(step);
    }
}

void FileSlot::unlock() {
    if (lockFd_ < 0)
        return;
    // Removed while still held, so only the player's files stay beside the slot; a copy
    // waiting on it finds the name gone once it has the lock, and takes the next one.
    const QByteArray name = encoded(lockPath_);
    struct stat held {
    }, now{};
    if (::fstat(lockFd_, &held) == 0 && ::stat(name.constData(), &now) == 0 && sameFile(held, now))
        ::unlink(name.constData());
    ::close(std::exchange(lockFd_, -1));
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

void MemorySlot::putBack() {
    if (!bytes_ && !aside_.isEmpty())
        bytes_ = aside_.takeLast();
}

std::unique_ptr<SlotWriter> MemorySlot::beginWrite(QString*) {
    return std::make_unique<MemoryWriter>(bytes_);
}

} // namespace zorbik::save
