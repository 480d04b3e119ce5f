// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/ValueTable.h"

#include <algorithm>

namespace zorbik::save {

namespace {

// Names that QString's case-insensitive comparison finds equal fold, code point by code
// point, to the same characters, and so hash alike.
size_t foldedHash(const QString& name) {
    // FNV-1a over whole code points, each case-folded and XORed in as one number rather than byte
    // by byte, so names that fold alike hash alike whatever their case.
    size_t hash = 14695981039346656037ULL; // FNV-1a
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        // A surrogate pair is joined into one code point before folding, so folding sees the real
        // character; a lone surrogate is hashed as its own unit.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        hash = (hash ^ QChar::toCaseFolded(c)) * 1099511628211ULL;
    }
    return hash;
}

} // namespace

void ValueTable::reserve(qsizetype count) {
    slots_.reserve(count);
    hashes_.reserve(count);
    live_.reserve(count);
    // The index is kept at most half full. For example, reserve(10) needs at least 22 buckets, so
    // rebuildIndex() makes 32; an index already that large is left alone.
    if (index_.size() < 2 * (count + 1))
        rebuildIndex(count);
}

void ValueTable::clear() {
    slots_.clear();
    hashes_.clear();
    live_.clear();
    index_.clear();
    usedBuckets_ = 0;
    size_ = 0;
}

void ValueTable::rebuildIndex(qsizetype count) {
    qsizetype buckets = 16;
    // Buckets stay a power of two so that `& mask` wraps a probe. Room is taken for the larger of
    // `count` and the live values, so a smaller reserve never drops any of them.
    while (buckets < 2 * (std::max(count, size_) + 1))
        buckets *= 2;
    // Rebuilding writes only live slots, so every kTakenOut marker is dropped and usedBuckets_
    // counts live values alone afterwards.
    index_.fill(kEmpty, buckets);
    usedBuckets_ = 0;
    const size_t mask = static_cast<size_t>(buckets - 1);
    for (qsizetype slot = 0; slot < slots_.size(); ++slot) {
        if (!live_[slot])
            continue;
        size_t at = hashes_[slot] & mask;
        while (index_[at] != kEmpty)
            at = (at + 1) & mask;
        index_[at] = slot;
        ++usedBuckets_;
    }
}

ValueTable::Place ValueTable::find(const QString& name, size_t hash) const {
    if (index_.isEmpty())
        return {};
    const size_t mask = static_cast<size_t>(index_.size() - 1);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const qsizetype slot = index_[at];
        // Only an empty bucket ends the probe. A kTakenOut bucket (-2) fails `slot >= 0` and the
        // probe goes past it, so a name placed beyond a removed one is still found.
        if (slot == kEmpty)
            return {};
        if (slot >= 0 && hashes_[slot] == hash &&
            slots_[slot].name.compare(name, Qt::CaseInsensitive) == 0)
            return {slot, static_cast<qsizetype>(at)};
    }
}

// Only for a name not in the table.
void ValueTable::add(const QString& name, size_t hash, RegValue value) {
    // usedBuckets_ counts kTakenOut buckets too, so removals also bring a rebuild nearer. With 16
    // buckets and 7 used, 2*8 = 16 is not over 16 and the add goes on; with 8 used, 18 > 16
    // rebuilds.
    if (2 * (usedBuckets_ + 1) > index_.size())
        rebuildIndex(2 * (size_ + 1));
    const size_t mask = static_cast<size_t>(index_.size() - 1);
    size_t at = hash & mask;
    // Stops at the first empty or taken-out bucket. Reusing a taken-out one leaves usedBuckets_ as
    // it was, as that bucket is already counted.
    while (index_[at] >= 0)
        at = (at + 1) & mask;
    if (index_[at] == kEmpty)
        ++usedBuckets_;
    index_[at] = slots_.size();
    slots_.append(NamedValue{name, std::move(value)});
    hashes_.append(hash);
    live_.append(true);
    ++size_;
}

const RegValue* ValueTable::find(const QString& name) const {
    const Place place = find(name, foldedHash(name));
    return place.slot < 0 ? nullptr : &slots_[place.slot].value;
}

void ValueTable::set(const QString& name, RegValue value) {
    const size_t hash = foldedHash(name);
    const Place place = find(name, hash);
    if (place.slot >= 0)
        slots_[place.slot] = NamedValue{name, std::move(value)};
    else
        add(name, hash, std::move(value));
}

void ValueTable::setLast(const QString& name, RegValue value) {
    // The value moves to the end, and its old slot becomes a gap.
    remove(name);
    add(name, foldedHash(name), std::move(value));
}

void ValueTable::remove(const QString& name) {
    const Place place = find(name, foldedHash(name));
    if (place.slot < 0)
        return;
    slots_[place.slot] = {};
    live_[place.slot] = false;
    // The bucket is marked taken out rather than empty, so probes that passed through it still
    // reach names placed beyond it.
    index_[place.bucket] = kTakenOut;
    --size_;
}

// Closes the gaps where the values are, so the table's own list is handed over.
QList<NamedValue> ValueTable::takeAll(qsizetype mark, qsizetype* firstAfter) {
    qsizetype kept = 0;
    qsizetype first = -1;
    for (qsizetype i = 0; i < slots_.size(); ++i) {
        if (!live_[i])
            continue;
        // `first` is a position in the closed-up list. With live slots 0, 2 and 3 and a mark of 2,
        // first is 1.
        if (i >= mark && first < 0)
            first = kept;
        if (kept != i)
            slots_[kept] = std::move(slots_[i]);
        ++kept;
    }
    slots_.resize(kept);
    if (firstAfter)
        *firstAfter = first < 0 ? kept : first;
    // The list is moved out before clear(), so the values are handed over rather than freed with
    // the table.
    QList<NamedValue> values = std::move(slots_);
    clear();
    return values;
}

QList<NamedValue> ValueTable::values() const {
    QList<NamedValue> values;
    values.reserve(size_);
    for (qsizetype i = 0; i < slots_.size(); ++i) {
        if (live_[i])
            values.append(slots_[i]);
    }
    return values;
}

} // namespace zorbik::save
