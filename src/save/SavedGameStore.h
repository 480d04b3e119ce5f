#pragma once

#include "save/RegExport.h"
#include "save/SlotStorage.h"
#include "save/StoreError.h"

#include <QList>
#include <QString>

namespace zorbik::save {

// The registry key the game keeps its save in, with the operations the save and load
// commands use, over a registry export held by a SlotStorage. The root is always
// HKEY_LOCAL_MACHINE. Value names match without regard to case.
//
// Unlike the registry, writes are kept until CloseKey(), which replaces the whole slot at
// once; a failure there is reported against the value whose line could not be written.
class SavedGameStore {
public:
    static inline const QString kRoot = QStringLiteral("HKEY_LOCAL_MACHINE");

    explicit SavedGameStore(SlotStorage& storage) : storage_(storage) {}
    SavedGameStore(const SavedGameStore&) = delete;
    SavedGameStore& operator=(const SavedGameStore&) = delete;

    // Reads the key's values from the slot, or starts it empty when canCreate and there is
    // none yet. False, with lastError() saying why, when the slot cannot be made, cannot
    // be read or is not a well-formed export.
    bool OpenKey(const QString& path, bool canCreate);
    const QString& lastError() const { return lastError_; }

    // Throw StoreError "Failed to set data for '<name>'" for a name that cannot be stored.
    void WriteString(const QString& name, const QString& text);
    void WriteInteger(const QString& name, qint32 value);
    void WriteBool(const QString& name, bool value);

    // A missing value or one without data reads as ""; a string or expandable string as
    // its text; anything else throws "Invalid data type for '<name>'".
    QString ReadString(const QString& name) const;
    // A missing value, or one of more than 4 bytes, throws "Failed to get data for
    // '<name>'"; a value of another type than dword throws "Invalid data type for '<name>'".
    qint32 ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const { return ReadInteger(name) != 0; }

    // The release: writes everything written since OpenKey, all or nothing, and closes the
    // key. Throws "Failed to set data for '<name>'" and leaves the slot as it was when
    // writing fails. Without a CloseKey, writes are dropped.
    void CloseKey();

    const QList<NamedValue>& values() const { return values_; }

private:
    const RegValue* find(const QString& name) const;
    void write(const QString& name, RegValue value);

    SlotStorage& storage_;
    QString keyName_;
    QString lastError_;
    QList<NamedValue> values_;
    bool open_ = false;
    bool dirty_ = false;
};

} // namespace zorbik::save
