// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/SavedGameStore.h"

#include "save/RegWriter.h"

#include <algorithm>
#include <numeric>

namespace zorbik::save {

namespace {

[[noreturn]] void fail(const char* what, const QString& name, const QString& reason = {}) {
    throw StoreError(
        (QString::fromLatin1(what) + QStringLiteral(" '") + name + u'\'').toStdString(), reason);
}

[[noreturn]] void failToSet(const QString& name, const QString& reason = {}) {
    fail("Failed to set data for", name, reason);
}

} // namespace

bool SavedGameStore::OpenKey(const QString& path, bool canCreate) {
    open_ = false;
    dirty_ = false;
    replacing_ = false;
    unreadable_ = false;
    values_.clear();
    readMark_ = 0;
    others_ = {};
    lastError_.clear();
    keyName_ = kRoot + u'\\' + (path.startsWith(u'\\') ? path.mid(1) : path);

    const QString slot = u'\'' + storage_.where() + u'\'';
    QString why;
    if (canCreate && !storage_.prepare(&why)) {
        lastError_ = QStringLiteral("Cannot create the saved game ") + slot + QStringLiteral(" (") +
                     why + u')';
        return false;
    }
    const SlotStorage::Contents contents = storage_.read(kMaxSlotBytes);
    switch (contents.status) {
    case SlotStorage::Status::missing:
        if (!canCreate) {
            lastError_ = QStringLiteral("No saved game in ") + slot;
            return false;
        }
        break;
    case SlotStorage::Status::failed:
        unreadable_ = true;
        lastError_ = QStringLiteral("Cannot read the saved game ") + slot + QStringLiteral(" (") +
                     contents.error + u')';
        return false;
    case SlotStorage::Status::tooLarge:
        unreadable_ = true;
        lastError_ = QStringLiteral("The saved game ") + slot +
                     QStringLiteral(" is too large to read (over %1 MiB)")
                         .arg(kMaxSlotBytes / (1024 * 1024));
        return false;
    case SlotStorage::Status::ok:
        try {
            RegExportFile file = readRegExportFile(contents.bytes, keyName_);
            values_ = std::move(file.values);
            readMark_ = values_.mark();
            others_ = std::move(file.others);
        } catch (const RegExportError& error) {
            values_.clear();
            others_ = {};
            unreadable_ = true;
            lastError_ =
                QStringLiteral("The saved game ") + slot + QStringLiteral(" is damaged (") +
                (error.line() > 0 ? QStringLiteral("line %1: ").arg(error.line()) : QString()) +
                error.reason() + u')';
            return false;
        }
        // A save writes UTF-8 and spells every value out, which can take more room than
        // the file did (UTF-16 for CJK, Windows-1251, short dwords): a file the save
        // would make too large to read back is refused here, not at the save.
        if (const qint64 saved = regExportSize(keyName_, values_.values(), others_);
            saved > kMaxSlotBytes) {
            values_.clear();
            others_ = {};
            unreadable_ = true;
            lastError_ = QStringLiteral("The saved game ") + slot +
                         QStringLiteral(" is too large to read (%1 MiB as a save writes it, "
                                        "over %2 MiB)")
                             .arg(double(saved) / (1024 * 1024), 0, 'f', 1)
                             .arg(kMaxSlotBytes / (1024 * 1024));
            return false;
        }
        break;
    }
    open_ = true;
    return true;
}

void SavedGameStore::ReplaceUnreadable() {
    values_.clear();
    readMark_ = 0;
    others_ = {};
    open_ = true;
    dirty_ = true;
    replacing_ = true;
}

// A rewritten value goes last, so a save lists its values in the order it wrote them.
void SavedGameStore::write(const QString& name, RegValue value) {
    if (!open_ || !isWritableName(name))
        failToSet(name);
    values_.setLast(name, std::move(value));
    dirty_ = true;
}

void SavedGameStore::WriteString(const QString& name, const QString& text) {
    write(name, RegValue::string(text));
}

void SavedGameStore::WriteInteger(const QString& name, qint32 value) {
    write(name, RegValue::dword(static_cast<quint32>(value)));
}

void SavedGameStore::WriteBool(const QString& name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

QString SavedGameStore::ReadString(const QString& name) const {
    const RegValue* value = open_ ? values_.find(name) : nullptr;
    if (!value || value->dataSize() == 0)
        return {};
    if (value->type != kRegString && value->type != kRegExpandString)
        fail("Invalid data type for", name);
    return value->text();
}

qint32 SavedGameStore::ReadInteger(const QString& name) const {
    const RegValue* value = open_ ? values_.find(name) : nullptr;
    if (!value || value->dataSize() > 4)
        fail("Failed to get data for", name);
    if (value->type != kRegDword)
        fail("Invalid data type for", name);
    // Shorter data fills the low bytes, as the registry would hand it over.
    quint32 number = 0;
    for (qsizetype i = value->data.size() - 1; i >= 0; --i)
        number = number << 8 | static_cast<uchar>(value->data[i]);
    return static_cast<qint32>(number);
}

void SavedGameStore::CloseKey() {
    const bool write = open_ && dirty_;
    open_ = false;
    dirty_ = false;
    if (!write)
        return;

    // The values read stay ahead of those written here. A failure names the first of the
    // written ones that did not land: a value the player added is none of this save's.
    qsizetype firstWritten = 0;
    const QList<NamedValue> lines = values_.takeAll(readMark_, &firstWritten);
    QString why;
    const auto failAt = [&](qsizetype line) {
        failToSet(lines[std::clamp(line, firstWritten, lines.size() - 1)].name, why);
    };

    // The values read go in one piece with the head: a failure among them is one at the
    // first value written.
    const RegExportText text = writeRegExport(keyName_, lines, others_, firstWritten);

    // A save the next load would refuse is no save: it fails before the slot is touched.
    // A slot that loaded is within the limit as a save writes it, so only what this save
    // itself writes can take it over: it fails at the biggest of its values.
    qint64 size = text.head.size() + text.tail.size();
    qsizetype biggest = 0;
    for (qsizetype i = 0; i < text.values.size(); ++i) {
        size += text.values[i].size();
        if (text.values[i].size() > text.values[biggest].size())
            biggest = i;
    }
    if (size > kMaxSlotBytes) {
        const auto mib = [](qint64 bytes) {
            return QString::number(double(bytes) / (1024 * 1024), 'f', 1);
        };
        why = QStringLiteral("The save would be %1 MiB, over the %2 MiB a load reads; the "
                             "file's other keys and values take %3 MiB of it")
                  .arg(mib(size))
                  .arg(kMaxSlotBytes / (1024 * 1024))
                  .arg(mib(size - std::accumulate(
                                      text.values.begin(), text.values.end(), qint64(0),
                                      [](qint64 n, const QByteArray& v) { return n + v.size(); })));
        failAt(firstWritten + biggest);
    }

    const std::unique_ptr<SlotWriter> writer = storage_.beginWrite(&why);
    if (!writer)
        failAt(firstWritten);
    if (!writer->write(text.head, &why))
        failAt(firstWritten);
    for (qsizetype i = 0; i < text.values.size(); ++i) {
        if (!writer->write(text.values[i], &why))
            failAt(firstWritten + i);
    }
    // Everything of ours was written but could not be made the slot: the save failed at
    // its end.
    if (!writer->write(text.tail, &why) || !writer->sync(&why))
        failAt(lines.size() - 1);
    // What could not be read goes aside only now that its replacement is on the disk, and
    // comes back if that cannot take its place.
    if (replacing_ && !storage_.setAside(&why))
        throw StoreError((lastError_ + QStringLiteral(" and cannot be moved aside (") + why + u')')
                             .toStdString());
    if (!writer->commit(&why)) {
        if (replacing_)
            storage_.putBack();
        failAt(lines.size() - 1);
    }
}

} // namespace zorbik::save
