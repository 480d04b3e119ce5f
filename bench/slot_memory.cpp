// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// What loading a big slot costs in memory, and in instructions under callgrind:
//
//   slot_memory write utf8|utf16|regedit4 ours|others|small PATH
//   slot_memory load PATH LOADS [FIRST]                      one JSON line per load
//
// A big slot, of just under 4 MiB, is the game's save and then values a player or another
// program added: 'ours' in the game's own key, 'others' in a key of their own. Both hold
// texts (some in Cyrillic), dwords, bytes and texts in hex, the same lines in each encoding.
// 'small' is the game's save alone. The loads run in a process that did nothing else, so
// whatever they take shows: the peak is VmHWM, set back to the resident size before each
// load, and after it the resident size is read again. FIRST, a small slot loaded before the
// resident size at rest is taken, pages in the code a load runs, which a game at rest may
// not have in memory yet either: that is no memory the load keeps.
#include "save/GameSlot.h"
#include "save/StoreError.h"

#include <QByteArray>
#include <QFile>
#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace zorbik;

qint64 statusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (QByteArray line; !(line = status.readLine()).isEmpty();) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// VmHWM back to the resident size, so it tells the peak of what follows.
bool resetPeak() {
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, "5", 1) == 1;
    ::close(fd);
    return ok;
}

// The hex of a value as a version 5 export wraps it, after `prefix` on its first line.
QString hexLines(const QString& prefix, const QByteArray& data) {
    QString line = prefix;
    qsizetype column = prefix.size();
    for (qsizetype i = 0; i < data.size(); ++i) {
        line += QStringLiteral("%1").arg(static_cast<uchar>(data[i]), 2, 16, QChar(u'0'));
        column += 2;
        if (i + 1 < data.size()) {
            line += u',';
            if (++column > 76) {
                line += QStringLiteral("\\\r\n  ");
                column = 2;
            }
        }
    }
    return line + QStringLiteral("\r\n");
}

// The four kinds of line, in turn; a text in hex holds UTF-16LE in version 5 and
// Windows-1251 in REGEDIT4.
QString valueLines(int i, bool regedit4) {
    const QString name = QStringLiteral("\"Added%1\"=").arg(i);
    switch (i % 4) {
    case 0:
        return name + QStringLiteral("\"Заметка игрока номер %1\"\r\n").arg(i);
    case 1:
        return name + QStringLiteral("dword:%1\r\n").arg(i, 8, 16, QChar(u'0'));
    case 2:
        return hexLines(name + QStringLiteral("hex:"), QByteArray::number(i * 7919).repeated(3));
    default: {
        const QString text = QStringLiteral("Путь к файлу %1").arg(i);
        QByteArray data;
        if (regedit4) {
            data = QStringEncoder("windows-1251").encode(text);
            data.append('\0');
        } else {
            for (QChar c : text)
                data.append(static_cast<char>(c.unicode() & 0xFF))
                    .append(static_cast<char>(c.unicode() >> 8));
            data.append(2, '\0');
        }
        return hexLines(name + QStringLiteral("hex(2):"), data);
    }
    }
}

QByteArray encode(const QString& text, const QByteArray& encoding) {
    if (encoding == "utf16") {
        QByteArray bytes("\xFF\xFE");
        for (QChar c : text)
            bytes.append(static_cast<char>(c.unicode() & 0xFF))
                .append(static_cast<char>(c.unicode() >> 8));
        return bytes;
    }
    if (encoding == "regedit4")
        return QStringEncoder("windows-1251").encode(text);
    return text.toUtf8();
}

int write(const QByteArray& encoding, const QByteArray& shape, const QString& path) {
    if (encoding != "utf8" && encoding != "utf16" && encoding != "regedit4")
        return 2;
    const bool regedit4 = encoding == "regedit4";
    save::MemorySlot slot;
    PetState state;
    state.setName("Зорбик-Программист");
    save::saveGame(savedGameOf(state, true), slot);
    QString text = QString::fromUtf8(*slot.bytes());
    if (regedit4)
        text.replace(QStringLiteral("Windows Registry Editor Version 5.00"),
                     QStringLiteral("REGEDIT4"));
    if (shape == "others")
        text += QStringLiteral("\r\n[HKEY_CURRENT_USER\\Software\\Другая программа]\r\n");
    else if (shape != "ours" && shape != "small")
        return 2;
    const qsizetype most = 4 * 1024 * 1024 - 1024; // room for a save to write its own
    QByteArray bytes = encode(text, encoding);
    QList<qsizetype> ends; // where each added value ends
    for (int i = 0; shape != "small"; ++i) {
        const QByteArray more = encode(valueLines(i, regedit4), encoding);
        if (bytes.size() + more.size() > most)
            break;
        bytes += encoding == "utf16" ? more.sliced(2) : more;
        ends.append(bytes.size());
    }
    // The load's limit is the size as a save would write the file, which for REGEDIT4's
    // one-byte Cyrillic is more than the file: drop values until the slot loads.
    for (;;) {
        save::MemorySlot loaded(bytes);
        try {
            save::loadGame(loaded);
            break;
        } catch (const save::StoreError&) {
            if (ends.size() < 2)
                return 1;
            ends.resize(ends.size() - std::max<qsizetype>(1, ends.size() / 50));
            bytes.truncate(ends.back());
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    return 0;
}

int load(const QString& path, int loads, const QString& first) {
    if (!first.isEmpty()) {
        save::FileSlot small(first);
        save::loadGame(small);
    }
    save::FileSlot slot(path);
    const qint64 size = QFile(path).size();
    const qint64 rest = statusKiB("VmRSS");
    std::printf("{\"rest_anon_kib\": %lld, \"rest_file_kib\": %lld}\n",
                static_cast<long long>(statusKiB("RssAnon")),
                static_cast<long long>(statusKiB("RssFile")));
    for (int i = 0; i < loads; ++i) {
        const qint64 before = statusKiB("VmRSS");
        if (!resetPeak())
            return 1;
        try {
            save::loadGame(slot);
        } catch (const save::StoreError& error) {
            std::fprintf(stderr, "slot_memory: %s\n", error.what());
            return 1;
        }
        std::printf("{\"bytes\": %lld, \"rest_kib\": %lld, \"before_kib\": %lld, "
                    "\"peak_kib\": %lld, \"after_kib\": %lld, \"anon_kib\": %lld, "
                    "\"file_kib\": %lld}\n",
                    static_cast<long long>(size), static_cast<long long>(rest),
                    static_cast<long long>(before), static_cast<long long>(statusKiB("VmHWM")),
                    static_cast<long long>(statusKiB("VmRSS")),
                    static_cast<long long>(statusKiB("RssAnon")),
                    static_cast<long long>(statusKiB("RssFile")));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "write") == 0)
        return write(argv[2], argv[3], QString::fromLocal8Bit(argv[4]));
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "load") == 0)
        return load(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                    argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString());
    std::fprintf(stderr, "usage: slot_memory write utf8|utf16|regedit4 ours|others|small PATH\n"
                         "       slot_memory load PATH LOADS [FIRST]\n");
    return 2;
}
