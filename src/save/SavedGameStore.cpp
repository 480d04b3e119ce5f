// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/SavedGameStore.h"

#include "save/RegWriter.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace zorbik::save {

namespace {

[[noreturn]] void fail(const char* what, const QString& name, const QString& reason = {}) {
    throw StoreError(
        (QString::fromLatin1(what) + QStringLiteral(" '") + name + u'\'').toStdString(), reason);
}

[[noreturn]] void failToSet(const QString& name, const QString& reason = {}) {
    fail("Failed to set data for", name, reason);
}

constexpr double kMiB = 1024.0 * 1024.0;

// Sizes as the player reads them. A size over the limit is rounded up, so it never shows as
// the limit itself.
QString sizeText(qint64 bytes, bool over = false) {
    if (over || bytes >= 100 * 1024) {
        const double tenths = bytes * 10 / kMiB;
        return QString::number((over ? std::ceil(tenths) : std::round(tenths)) / 10, 'f', 1) +
               QStringLiteral(" MiB");
    }
    if (bytes >= 1024)
        return QStringLiteral("%1 KiB").arg((bytes + 1023) / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString limitText() {
    return QStringLiteral("the %1 MiB limit").arg(SavedGameStore::kMaxSlotBytes / (1024 * 1024));
}

bool holdsLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate())
            continue;
        if (!text[i].isHighSurrogate() || i + 1 == text.size() || !text[i + 1].isLowSurrogate())
            return true;
        ++i;
    }
    return false;
}

// Text that UTF-8, which a save writes, cannot hold: a save would change it.
bool holdsLoneSurrogate(const OtherKeys& others) {
    if (holdsLoneSurrogate(others.preamble) || holdsLoneSurrogate(others.ours))
        return true;
    for (const QStringList* keys : {&others.before, &others.after}) {
        for (const QString& key : *keys) {
            if (holdsLoneSurrogate(key))
                return true;
        }
    }
    return false;
}

} // namespace

bool SavedGameStore::OpenKey(const QString& path, bool canCreate) {
    open_ = false;
    dirty_ = false;
    replacing_ = false;
    keepWhole_ = false;
    unreadable_ = false;
    missing_ = false;
    values_.clear();
    readMark_ = 0;
    others_ = {};
    counted_.clear();
    lastError_.clear();
    lastRemedy_.clear();
    keyName_ = kRoot + u'\\' + (path.startsWith(u'\\') ? path.mid(1) : path);

    const QString slot = u'\'' + storage_.where() + u'\'';
    // What a save does with a slot it cannot read.
    const QString setAside = QStringLiteral("A save moves it aside whole, as %1.damaged beside "
                                            "it, and writes a new one.")
                                 .arg(QFileInfo(storage_.where()).fileName());
    QString why;
    if (canCreate && !storage_.prepare(&why)) {
        lastError_ = QStringLiteral("Cannot create the saved game ") + slot + QStringLiteral(" (") +
                     why + u')';
        lastRemedy_ = QStringLiteral("Make that folder yourself, or let the game write in the "
                                     "one above it, then try again.");
        return false;
    }
    const SlotStorage::Contents contents = storage_.read(kMaxSlotBytes);
    switch (contents.status) {
    case SlotStorage::Status::missing:
        missing_ = true;
        if (!canCreate) {
            lastError_ = QStringLiteral("No saved game in ") + slot;
            return false;
        }
        break;
    case SlotStorage::Status::failed:
        unreadable_ = true;
        lastError_ = QStringLiteral("Cannot read the saved game ") + slot + QStringLiteral(" (") +
                     contents.error + u')';
        lastRemedy_ = setAside;
        return false;
    case SlotStorage::Status::tooLarge:
        unreadable_ = true;
        lastError_ =
            QStringLiteral("The saved game ") + slot + QStringLiteral(" is too large to read (") +
            (contents.size > 0 ? sizeText(contents.size, true) + QStringLiteral(", ") : QString()) +
            QStringLiteral("over ") + limitText() + u')';
        lastRemedy_ = setAside;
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
            lastRemedy_ = error.line() > 0
                              ? QStringLiteral("Put line %1 right in a text editor, or save: ")
                                        .arg(error.line()) +
                                    u'a' + setAside.mid(1)
                              : setAside;
            return false;
        }
        // A save writes UTF-8, spells every value out and adds the values it writes, which
        // can take more room than the file did (UTF-16 for CJK, Windows-1251, short dwords,
        // a file without the game's values): a file a save could not write over is
        // refused here, and moved aside by a save, not failed at every save.
        if (const qint64 saved = sizeAsSaved(); saved > kMaxSlotBytes) {
            values_.clear();
            others_ = {};
            unreadable_ = true;
            lastError_ = QStringLiteral("The saved game ") + slot +
                         QStringLiteral(" is too large to read (%1 as a save writes it, over %2)")
                             .arg(sizeText(saved, true), limitText());
            lastRemedy_ = setAside;
            return false;
        }
        keepWhole_ = holdsLoneSurrogate(others_);
        values_.forEach(
            [&](const NamedValue& v) { keepWhole_ = keepWhole_ || holdsLoneSurrogate(v.name); });
        break;
    }
    open_ = true;
    return true;
}

qint64 SavedGameStore::sizeAsSaved() {
    // The values a save writes go last in it, whatever the file had under their names.
    ValueTable expected;
    expected.reserve(expected_.size());
    for (const NamedValue& v : expected_)
        expected.set(v.name, {});
    qint64 size = regFrameSize(keyName_, others_);
    values_.forEach([&](const NamedValue& v) {
        if (!expected.find(v.name))
            size += regLineSize(v);
    });
    counted_.clear();
    for (const NamedValue& v : expected_) {
        NamedValue saved = v;
        if (v.value.isText()) {
            // As a load reads it, and a save of what it loaded writes it again.
            const RegValue* read = values_.find(v.name);
            saved.value = read && read->dataSize() > 0 &&
                                  (read->type == kRegString || read->type == kRegExpandString)
                              ? RegValue::string(read->text())
                              : RegValue::string(QString());
        }
        counted_.append(regLineSize(saved));
        size += counted_.back();
    }
    return size;
}

void SavedGameStore::ReplaceUnreadable() {
    values_.clear();
    readMark_ = 0;
    others_ = {};
    counted_.clear();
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
    qint64 size = text.head.size() + text.tail.size();
    for (const QByteArray& line : text.values)
        size += line.size();
    if (size > kMaxSlotBytes)
        failTooLarge(text, size, firstWritten, lines);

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
    if (replacing_ || keepWhole_) {
        const QString slot = u'\'' + storage_.where() + u'\'';
        if (!storage_.setAside(&why))
            throw StoreError(
                ((replacing_ ? lastError_
                             : QStringLiteral("The saved game ") + slot +
                                   QStringLiteral(" holds text a save cannot write as it is,")) +
                 QStringLiteral(" and cannot be moved aside (") + why + u')')
                    .toStdString(),
                QStringLiteral("Make its folder writable for you, or move it away yourself, "
                               "then save again."));
    }
    if (!writer->commit(&why)) {
        if (replacing_ || keepWhole_)
            storage_.putBack();
        failAt(lines.size() - 1);
    }
}

// A slot that was read is within the limit with the values a save writes counted as it
// holds them, so only a value this save makes bigger (a longer name) can take it over:
// the one that grew the most is named.
void SavedGameStore::failTooLarge(const RegExportText& text, qint64 size, qsizetype firstWritten,
                                  const QList<NamedValue>& lines) {
    qsizetype worst = 0;
    qint64 worstGrowth = -1;
    for (qsizetype i = 0; i < text.values.size(); ++i) {
        const QString& name = lines[firstWritten + i].name;
        qint64 counted = 0;
        for (qsizetype e = 0; e < expected_.size() && e < counted_.size(); ++e) {
            if (expected_[e].name.compare(name, Qt::CaseInsensitive) == 0)
                counted = counted_[e];
        }
        if (text.values[i].size() - counted > worstGrowth) {
            worstGrowth = text.values[i].size() - counted;
            worst = i;
        }
    }
    const QString name = lines[std::min(firstWritten + worst, lines.size() - 1)].name;
    const qint64 itself = text.values.isEmpty() ? 0 : text.values[worst].size();
    failToSet(name, QStringLiteral("The save would be %1, over %2: '%3' takes %4 of it and the "
                                   "rest of the file %5. A shorter '%3' would fit.")
                        .arg(sizeText(size, true), limitText(), name, sizeText(itself),
                             sizeText(size - itself)));
}

} // namespace zorbik::save
