// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "save/RegValue.h"

#include <QList>
#include <QString>

namespace zorbik::save {

// A value of a key, its name spelt as the file spells it.
struct NamedValue {
    QString name;
    RegValue value;
    friend bool operator==(const NamedValue&, const NamedValue&) = default;
};

} // namespace zorbik::save

// Moved in memory as a whole, as its parts are, so a growing table never copies them.
Q_DECLARE_TYPEINFO(zorbik::save::NamedValue, Q_RELOCATABLE_TYPE);

namespace zorbik::save {

// The values of a key in their order, found by name without regard to case. Every change
// costs the same however many values there are: a value taken out leaves a gap.
class ValueTable {
public:
    void reserve(qsizetype count);
    void clear();
    qsizetype size() const { return size_; }

    const RegValue* find(const QString& name) const;
    // Replaces the value of that name where it stands, or adds it at the end.
    void set(const QString& name, RegValue value);
    // Adds the value at the end, taking out any of that name.
    void setLast(const QString& name, RegValue value);
    void remove(const QString& name);

    // Where the table ends now, to tell the values added after it from those before.
    qsizetype mark() const { return slots_.size(); }
    // The values in their order, leaving the table empty. *firstAfter is the position among
    // them of the first value added at or after `mark` (their number when there is none).
    QList<NamedValue> takeAll(qsizetype mark = 0, qsizetype* firstAfter = nullptr);

    QList<NamedValue> values() const;
    // Each value in its order, with no copy made.
    template <typename F> void forEach(F&& visit) const {
        for (qsizetype i = 0; i < slots_.size(); ++i) {
            if (live_[i])
                visit(slots_[i]);
        }
    }

private:
    // Where the value of that name is, in the slots and the index.
    struct Place {
        qsizetype slot = -1;
        qsizetype bucket = -1;
    };
    Place find(const QString& name, size_t hash) const;
    void add(const QString& name, size_t hash, RegValue value);
    // Makes the index anew with room for `count` values.
    void rebuildIndex(qsizetype count);

    QList<NamedValue> slots_;
    QList<size_t> hashes_; // of each slot's folded name: no folded copy of any name is made
    QList<bool> live_;     // false where a value was taken out
    // The slots by their hashes, open addressed and at most half full: a few bytes a value,
    // where a hash of lists would take some seventy.
    static constexpr qsizetype kEmpty = -1;
    static constexpr qsizetype kTakenOut = -2;
    QList<qsizetype> index_;
    qsizetype usedBuckets_ = 0; // holding a slot or kTakenOut
    qsizetype size_ = 0;
};

} // namespace zorbik::save
