#include "save/SavedGameStore.h"

#include <algorithm>

namespace zorbik::save {

namespace {

[[noreturn]] void fail(const char* what, const QString& name) {
    throw StoreError(
        (QString::fromLatin1(what) + QStringLiteral(" '") + name + u'\'').toStdString());
}

[[noreturn]] void failToSet(const QString& name) {
    fail("Failed to set data for", name);
}

} // namespace

bool SavedGameStore::OpenKey(const QString& path, bool canCreate) {
    open_ = false;
    dirty_ = false;
    unreadable_ = false;
    values_.clear();
    index_.clear();
    readCount_ = 0;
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
            values_.reserve(file.values.size());
            for (NamedValue& value : file.values) {
                index_.insert(foldedName(value.name), values_.size());
                values_.append(std::move(value));
            }
            readCount_ = values_.size();
            others_ = std::move(file.others);
        } catch (const RegExportError& error) {
            unreadable_ = true;
            lastError_ =
                QStringLiteral("The saved game ") + slot + QStringLiteral(" is damaged (") +
                (error.line() > 0 ? QStringLiteral("line %1: ").arg(error.line()) : QString()) +
                error.reason() + u')';
            return false;
        }
        break;
    }
    open_ = true;
    return true;
}

const RegValue* SavedGameStore::find(const QString& name) const {
    const auto at = index_.constFind(foldedName(name));
    return at == index_.cend() ? nullptr : &values_[*at]->value;
}

// A rewritten value goes last, so a save lists its values in the order it wrote them.
void SavedGameStore::write(const QString& name, RegValue value) {
    if (!open_ || !isWritableName(name))
        failToSet(name);
    const QString key = foldedName(name);
    const auto at = index_.constFind(key);
    if (at != index_.cend())
        values_[*at].reset();
    index_.insert(key, values_.size());
    values_.append(NamedValue{name, std::move(value)});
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
    const RegValue* value = open_ ? find(name) : nullptr;
    if (!value || value->dataSize() == 0)
        return {};
    if (value->type != kRegString && value->type != kRegExpandString)
        fail("Invalid data type for", name);
    return value->text();
}

qint32 SavedGameStore::ReadInteger(const QString& name) const {
    const RegValue* value = open_ ? find(name) : nullptr;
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

QList<NamedValue> SavedGameStore::values() const {
    QList<NamedValue> live;
    live.reserve(index_.size());
    for (const std::optional<NamedValue>& value : values_) {
        if (value)
            live.append(*value);
    }
    return live;
}

void SavedGameStore::CloseKey() {
    const bool write = open_ && dirty_;
    open_ = false;
    dirty_ = false;
    if (!write)
        return;

    // The values read stay ahead of those written here. A failure names the first of the
    // written ones that did not land: a value the player added is none of this save's.
    QList<NamedValue> lines;
    lines.reserve(index_.size());
    qsizetype firstWritten = -1;
    for (qsizetype i = 0; i < values_.size(); ++i) {
        if (!values_[i])
            continue;
        if (i >= readCount_ && firstWritten < 0)
            firstWritten = lines.size();
        lines.append(std::move(*values_[i]));
    }
    values_.clear();
    index_.clear();
    const auto failAt = [&](qsizetype line) {
        failToSet(lines[std::max(line, firstWritten)].name);
    };

    const RegExportText text = writeRegExport(keyName_, lines, others_);
    QString why;
    const std::unique_ptr<SlotWriter> writer = storage_.beginWrite(&why);
    // A save that cannot begin fails at its first value.
    if (!writer || !writer->write(text.head))
        failAt(0);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!writer->write(text.values[i]))
            failAt(i);
    }
    // Everything of ours was written but could not be made the slot: the save failed at
    // its end.
    if (!writer->write(text.tail) || !writer->commit())
        failAt(lines.size() - 1);
}

} // namespace zorbik::save
