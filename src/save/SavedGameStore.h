// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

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
// once; a failure there is reported against the first value written since OpenKey that
// did not land. Other keys in the slot's file are written back as they were.
class SavedGameStore {
public:
    static inline const QString kRoot = QStringLiteral("HKEY_LOCAL_MACHINE");
    // Far more than any save (about 1 KB). The one rule for "too large", the same at a load
    // and at a save: a slot is read only when both the file and the save that would replace
    // it (UTF-8, every value spelt out, and the values every save writes: expectWrites) are
    // within it, so whatever is read can be saved over; a save over it is written only
    // when within it, so whatever is saved can be read.
    static constexpr qint64 kMaxSlotBytes = 4 * 1024 * 1024;

    // The values every save writes, as a save writes them. OpenKey counts each in the save
    // that would replace the slot, a text as the slot holds it (a load hands it back to be
    // saved), any other as given here.
    void expectWrites(QList<NamedValue> values) { expected_ = std::move(values); }

    explicit SavedGameStore(SlotStorage& storage) : storage_(storage) {}
    SavedGameStore(const SavedGameStore&) = delete;
    SavedGameStore& operator=(const SavedGameStore&) = delete;

    // Reads the key's values from the slot, or starts it empty when canCreate and there is
    // none yet. False, with lastError() saying why, when the slot cannot be made, cannot
    // be read, is too big or is not a well-formed export; slotUnreadable() tells the last
    // three from the first.
    bool OpenKey(const QString& path, bool canCreate);
    const QString& lastError() const { return lastError_; }
    // What the player can do about it, where there is something to say.
    const QString& lastRemedy() const { return lastRemedy_; }
    bool slotUnreadable() const { return unreadable_; }
    // Whether OpenKey found no slot at all, and started it empty.
    bool slotMissing() const { return missing_; }
    // After OpenKey found the slot unreadable: opens the key empty, and the release sets
    // what is in the slot aside (SlotStorage::setAside) only once the new save is written
    // and synced, putting it back if the new one then cannot be put in its place.
    void ReplaceUnreadable();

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

    // The key's values, in the order a release writes them.
    QList<NamedValue> values() const { return values_.values(); }

private:
    void write(const QString& name, RegValue value);
    // The bytes of the save that would replace the slot as read, and what each expected
    // value takes of them (counted_).
    qint64 sizeAsSaved();
    [[noreturn]] void failTooLarge(const RegExportText& text, qint64 size, qsizetype firstWritten,
                                   const QList<NamedValue>& lines);

    SlotStorage& storage_;
    QString keyName_;
    QString lastError_;
    QString lastRemedy_;
    bool unreadable_ = false;
    bool missing_ = false;
    QList<NamedValue> expected_;
    QList<qint64> counted_; // of each expected value, by sizeAsSaved()
    // The values read come first, those written since OpenKey after readMark_.
    ValueTable values_;
    qsizetype readMark_ = 0;
    OtherKeys others_;
    bool open_ = false;
    bool dirty_ = false;
    bool replacing_ = false;
    // The slot holds text a save cannot write back as it is (an unpaired surrogate in
    // UTF-16): the release keeps the whole file aside, as for one it cannot read.
    bool keepWhole_ = false;
};

} // namespace zorbik::save
