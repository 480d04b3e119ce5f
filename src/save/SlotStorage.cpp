// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/SlotStorage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What the player can do when the system refuses to write.
QString remedyFor(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Make it writable for you, then save again.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Free some space on that disk, then save again.");
    case EROFS:
        return QStringLiteral("That disk is read-only: make it writable, then save again.");
    case EFBIG:
        return QStringLiteral("Raise the limit on file sizes, then save again.");
    case ENAMETOOLONG:
        return QStringLiteral("Keep the saved game in a folder with a shorter name.");
    default:
        return QStringLiteral("Save again; if it keeps failing, check that disk.");
    }
}

// Creating, writing and syncing the new save all happen in the slot's folder.
QString cannotWriteIn(const QString& folder, int error) {
    return QStringLiteral("Cannot write in the folder '%1' (%2). %3")
        .arg(shownPath(folder), systemError(error), remedyFor(error));
}

// Whether any process of the player's has the file open: a save still writing it. Only
// asked where no lock can be had, so the cost of looking through /proc is rare.
bool openedByAnyone(const struct stat& file) {
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool open = false;
    while (const dirent* process = open ? nullptr : ::readdir(proc)) {
        if (process->d_name[0] < '1' || process->d_name[0] > '9')
            continue;
        const QByteArray fdFolder = QByteArray("/proc/") + process->d_name + "/fd";
        DIR* fds = ::opendir(fdFolder.constData());
        if (!fds)
            continue; // another user's, or gone
        while (const dirent* fd = open ? nullptr : ::readdir(fds)) {
            struct stat opened {};
            open = fd->d_name[0] != '.' && ::fstatat(::dirfd(fds), fd->d_name, &opened, 0) == 0 &&
                   opened.st_dev == file.st_dev && opened.st_ino == file.st_ino;
        }
        ::closedir(fds);
    }
    ::closedir(proc);
    return open;
}

// Removes what a killed save left under the temporary's name. Whoever holds the turn knows
// no save is under way; without it (a file system with no locks) a temporary that no
// process has open is a leftover, however new. False, with *error set, when it stays.
bool removeLeftover(const QString& temporary, bool turnHeld, QString* error) {
    const QByteArray name = encoded(temporary);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT;
    if (S_ISDIR(info.st_mode)) {
        *error = QStringLiteral("'%1' is a folder, in the way of the save. Move it elsewhere, "
                                "then save again.")
                     .arg(shownPath(temporary));
        return false;
    }
    if (!turnHeld && S_ISREG(info.st_mode) && openedByAnyone(info)) {
        *error = QStringLiteral("Another copy of the game is writing '%1'. Save again in a "
                                "moment.")
                     .arg(shownPath(temporary));
        return false;
    }
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        const int why = errno;
        *error = why == EPERM || why == EACCES
                     ? QStringLiteral("'%1' is in the way of the save, and you may not remove "
                                      "it (%2). Ask its owner to remove it, or keep the saved "
                                      "game in a folder of your own.")
                           .arg(shownPath(temporary), systemError(why))
                     : cannotWriteIn(QFileInfo(temporary).absolutePath(), why);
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

// The player's alone beyond the umask, readable and writable by them whatever the umask
// says, and never executable, setgid, sticky or writable by anyone.
mode_t newFileMode() {
    return (0666 & ~currentUmask() & ~mode_t(S_IWOTH)) | S_IRUSR | S_IWUSR;
}

// A save keeps the mode the player gave a regular file they may read and write; anything
// else (a device, a folder, a file they cannot read) gives nothing to keep.
mode_t modeReplacing(const QString& target) {
    const QByteArray name = encoded(target);
    struct stat old {};
    if (::stat(name.constData(), &old) == 0 && S_ISREG(old.st_mode) &&
        (old.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR) &&
        ::faccessat(AT_FDCWD, name.constData(), R_OK | W_OK, AT_EACCESS) == 0)
        return old.st_mode & 0777;
    return newFileMode();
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
                *error = cannotWriteIn(folder(), errno);
                return false;
            }
            if (!removeLeftover(temporary_, turnHeld_, error))
                return false;
        }
        made_ = true;
        ::fchmod(fd_, modeReplacing(target_));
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
                *error = cannotWriteIn(folder(), n < 0 ? errno : ENOSPC);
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
            *error = cannotWriteIn(folder(), errno);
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
            *error = cannotWriteIn(folder(), errno);
            return false;
        }
        if (::rename(encoded(temporary_).constData(), encoded(target_).constData()) != 0) {
            const int why = errno;
            *error = QStringLiteral("Cannot put the new save in the place of '%1' (%2). %3")
                         .arg(shownPath(target_), systemError(why), remedyFor(why));
            return false;
        }
        committed_ = true;
        // Without this a power cut can lose the new name, and the old save with it.
        syncFolder(QFileInfo(target_).absolutePath());
        return true;
    }

private:
    QString folder() const { return QFileInfo(temporary_).absolutePath(); }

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
    bool sleepMs(int ms) override {
        QThread::msleep(static_cast<unsigned long>(ms));
        return true;
    }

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
        return {Status::tooLarge, {}, {}, info.st_size};
    // In pieces, so a file that grows while it is read cannot grow without limit here.
    QByteArray bytes;
    bytes.reserve(info.st_size);
    char piece[64 * 1024];
    for (qint64 n; (n = file.read(piece, sizeof piece)) != 0;) {
        if (n < 0)
            return {Status::failed, {}, file.errorString()};
        if (bytes.size() + n > maxBytes)
            return {Status::tooLarge, {}, {}, bytes.size() + n};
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

// Who holds the lock on a file, as the system's lock table says: a process of this same
// program (another copy of the game) or of another, its name and whether it is stopped.
struct LockHolder {
    qint64 pid = 0;
    QString name;
    bool sameProgram = false;
    bool stopped = false;
};

std::optional<LockHolder> lockHolder(const struct stat& lock) {
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "1: FLOCK  ADVISORY  WRITE 2873 fe:00:10955969 0 EOF"; a waiter's line has "->" second.
    // The device is matched too where it can be: an overlay shows the one beneath it.
    qint64 pid = 0, sameInode = 0;
    for (QByteArray line; pid == 0 && !(line = table.readLine()).isEmpty();) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] == "->")
            continue;
        const QList<QByteArray> place = fields[5].split(':');
        bool ok = false;
        const qint64 holder = fields[4].toLongLong(&ok);
        if (!ok || holder <= 0 || place.size() != 3 || place[2].toULongLong() != lock.st_ino)
            continue;
        if (place[0].toUInt(nullptr, 16) == major(lock.st_dev) &&
            place[1].toUInt(nullptr, 16) == minor(lock.st_dev))
            pid = holder;
        else if (sameInode == 0)
            sameInode = holder;
    }
    if (pid == 0)
        pid = sameInode;
    const QString process = QStringLiteral("/proc/%1").arg(pid);
    QFile comm(process + QStringLiteral("/comm"));
    if (pid == 0 || !comm.open(QIODevice::ReadOnly))
        return std::nullopt;
    LockHolder holder;
    holder.pid = pid;
    holder.name = QString::fromLocal8Bit(comm.readAll().trimmed());
    const QString program = QFileInfo(process + QStringLiteral("/exe")).symLinkTarget();
    holder.sameProgram = !program.isEmpty() &&
                         program == QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QFile stat(process + QStringLiteral("/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        // The state follows the name, which is in brackets and may hold anything.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        holder.stopped = close > 0 && close + 2 < line.size() &&
                         (line[close + 2] == 'T' || line[close + 2] == 't');
    }
    return holder;
}

// An flock(2), which the system itself drops when the copy holding it ends however it
// ends, taken without waiting on a regular file opened without waiting and without
// following links: nothing standing at the lock's path can stop the game, and no
// leftover of a dead copy is ever mistaken for a live one.
bool FileSlot::lock(Use use, QString* error, QString* remedy) {
    unlock();
    // The slot's own folder, so that even the first save takes its turn.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    lockPath_ = target() + QStringLiteral(".lock");
    const QByteArray name = encoded(lockPath_);
    const QString shown = QFileInfo(lockPath_).fileName();
    const auto notALock = [&](mode_t mode) {
        *error = QStringLiteral("%1 is %2, not a lock file").arg(shown, kindOf(mode));
        *remedy =
            QStringLiteral("Move '%1' out of the way, then try again.").arg(shownPath(lockPath_));
        return false;
    };
    const qint64 start = clock_->nowMs();
    struct stat held {};
    for (int step = 1;; step = std::min(2 * step, 20)) {
        // Looked at first, so no device is ever opened.
        struct stat info {};
        const bool there = ::lstat(name.constData(), &info) == 0;
        if (there && !S_ISREG(info.st_mode))
            return notALock(info.st_mode);
        constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
        // Made here only when missing, so that one this copy made, and only that, goes
        // again where the file system takes no locks.
        bool made = false;
        int fd = ::open(name.constData(), O_RDWR | kFlags);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0666);
            made = fd >= 0;
            if (fd < 0 && errno == EEXIST)
                continue; // another copy made it just now
        }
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
            *remedy = QStringLiteral("Remove '%1', or make it readable and writable for you, "
                                     "then save again.")
                          .arg(shownPath(lockPath_));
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
            if (why != EWOULDBLOCK && why != EINTR) {
                // A file system with no locks at all: every copy goes alone there, and
                // leaves nothing of its own behind.
                struct stat now {};
                if (made && ::stat(name.constData(), &now) == 0 && sameFile(now, opened))
                    ::unlink(name.constData());
                ::close(fd);
                return true;
            }
            held = opened;
            ::close(fd);
        }
        if (clock_->nowMs() - start >= kLockWaitMs || !clock_->sleepMs(step))
            break;
    }
    const std::optional<LockHolder> holder = lockHolder(held);
    const QString stopped = holder && holder->stopped ? QStringLiteral(", stopped") : QString();
    if (holder && holder->sameProgram) {
        *error = QStringLiteral("another copy of the game (PID %1%2) has been using it for "
                                "over %3 s")
                     .arg(holder->pid)
                     .arg(stopped)
                     .arg(kLockWaitMs / 1000);
        *remedy = holder->stopped
                      ? QStringLiteral("Let that copy go on (kill -CONT %1) or close it, then "
                                       "try again.")
                            .arg(holder->pid)
                      : QStringLiteral("Close that copy of the game, or wait until it is done, "
                                       "then try again.");
    } else if (holder) {
        *error = QStringLiteral("another program, %1 (PID %2%3), has been using it for over %4 s")
                     .arg(holder->name)
                     .arg(holder->pid)
                     .arg(stopped)
                     .arg(kLockWaitMs / 1000);
        *remedy = QStringLiteral("Close %1, or wait until it is done with '%2', then try again.")
                      .arg(holder->name, shownPath(lockPath_));
    } else {
        *error = QStringLiteral("another program has been using it for over %1 s")
                     .arg(kLockWaitMs / 1000);
        *remedy = QStringLiteral("Wait until that program is done with '%1', then try again.")
                      .arg(shownPath(lockPath_));
    }
    return false;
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
        return {Status::tooLarge, {}, {}, bytes_->size()};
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
