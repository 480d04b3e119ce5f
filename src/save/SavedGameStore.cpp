#include "save/SavedGameStore.h"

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
    values_.clear();
    lastError_.clear();
    keyName_ = kRoot + u'\\' + (path.startsWith(u'\\') ? path.mid(1) : path);

    const QString slot = u'\'' + storage_.where() + u'\'';
    QString why;
    if (canCreate && !storage_.prepare(&why)) {
        lastError_ = QStringLiteral("Cannot create the saved game ") + slot + QStringLiteral(" (") +
                     why + u')';
        return false;
    }
    const SlotStorage::Contents contents = storage_.read();
    switch (contents.status) {
    case SlotStorage::Status::missing:
        if (!canCreate) {
            lastError_ = QStringLiteral("No saved game in ") + slot;
            return false;
        }
        break;
    case SlotStorage::Status::failed:
        lastError_ = QStringLiteral("Cannot read the saved game ") + slot + QStringLiteral(" (") +
                     contents.error + u')';
        return false;
    case SlotStorage::Status::ok:
        try {
            values_ = readRegExport(contents.bytes, keyName_);
        } catch (const RegExportError& error) {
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
    for (const NamedValue& v : values_) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v.value;
    }
    return nullptr;
}

// A rewritten value goes last, so a save lists its values in the order it wrote them.
void SavedGameStore::write(const QString& name, RegValue value) {
    if (!open_ || !isWritableName(name))
        failToSet(name);
    values_.removeIf(
        [&](const NamedValue& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
    values_.append({name, std::move(value)});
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

void SavedGameStore::CloseKey() {
    const bool write = open_ && dirty_;
    open_ = false;
    dirty_ = false;
    if (!write || values_.isEmpty())
        return;

    const RegExportText text = writeRegExport(keyName_, values_);
    QString why;
    const std::unique_ptr<SlotWriter> writer = storage_.beginWrite(&why);
    // A save that cannot begin fails at its first value.
    if (!writer || !writer->write(text.head))
        failToSet(values_.first().name);
    for (qsizetype i = 0; i < values_.size(); ++i) {
        if (!writer->write(text.values[i]))
            failToSet(values_[i].name);
    }
    // Everything was written but could not be made the slot: the save failed at its end.
    if (!writer->commit())
        failToSet(values_.last().name);
}

} // namespace zorbik::save
