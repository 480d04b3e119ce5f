// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/GameSlot.h"

#include "bridge/CoreText.h"
#include "core/Overload.h"
#include "save/SavedGameStore.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <array>
#include <variant>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zorbik::save {

namespace {

// A saved value and the part of the game it belongs to.
struct Field {
    const char* value;
    SavedPart target;
    // How a load names the value in its errors, where that is not as written. Value names
    // match without regard to case, so it finds the same value.
    const char* readAs = nullptr;

    const char* nameRead() const { return readAs ? readAs : value; }
};

// Every value of a save, in the order it writes them.
constexpr std::array<Field, kLoadOrder.size()> kFields{{
    {"Name", SavedName{}},
    {"Weight", StatId::ves},
    {"Hungry", StatId::hungry},
    {"Know", StatId::know},
    {"Health", StatId::health},
    {"Len", StatId::len},
    {"Nastr", StatId::nastr},
    {"Kind", StatId::kind},
    {"Age", StatId::age},
    {"Read5", SavedCooldown{}},
    {"N20", ItemId::N20},
    {"N19", ItemId::N19},
    {"Windows1", ItemId::Windows1},
    {"Dos1", ItemId::DOS1},
    {"N17", ItemId::N17},
    {"N16", ItemId::N16},
    {"N15", ItemId::N15},
    {"N13", ItemId::N13},
    {"N21", ItemId::N21},
    {"N22", ItemId::N22},
    {"N23", ItemId::N23},
    {"C1", ItemId::C1},
    {"Basic1", ItemId::Basic1},
    {"Delphi1", ItemId::Delphi1},
    {"Assembler1", ItemId::Assembler1},
    {"Internet1", ItemId::Internet1},
    {"Read", LessonId::N15},
    {"Write", LessonId::N16, "write"},
    {"Dos", LessonId::DOS1, "dos"},
    {"Windows0", LessonId::Windows1},
    {"Cpp", LessonId::C1},
    {"Basic", LessonId::Basic1},
    {"Assembler0", LessonId::Assembler1},
    {"Delphi", LessonId::Delphi1},
    {"Password", LessonId::N21},
    {"Net", LessonId::N22},
    {"Bank", LessonId::N23},
    {"Internet0", LessonId::Internet1},
}};

// Where a field comes in the order the game applies a save.
constexpr std::size_t loadRank(const SavedPart& part) {
    return static_cast<std::size_t>(std::ranges::find(kLoadOrder, part) - kLoadOrder.begin());
}

// A load reads in the order it applies in, so an error names the first bad value there.
constexpr std::array<const Field*, kFields.size()> kReadOrder = [] {
    std::array<const Field*, kFields.size()> order{};
    for (const Field& field : kFields)
        order[loadRank(field.target)] = &field;
    return order;
}();

// Each part of a saved game has a field, and one only.
static_assert(std::ranges::none_of(kReadOrder, [](const Field* f) { return f == nullptr; }));

// What every save writes, as a save of a new game writes it: a store counts these in any
// save that would replace the slot.
QList<NamedValue> gameWrites() {
    QList<NamedValue> values;
    for (const Field& field : kFields) {
        const QString name = QString::fromLatin1(field.value);
        values.append({name, std::holds_alternative<SavedName>(field.target)
                                 ? RegValue::string(QString())
                                 : RegValue::dword(0)});
    }
    return values;
}

void openSlot(SavedGameStore& store) {
    store.expectWrites(gameWrites());
    if (!store.OpenKey(kSaveKey, true))
        throw StoreError(store.lastError().toStdString(), store.lastRemedy());
}

// Held from a command's read to its write, so two copies of the game never interleave.
class SlotTurn {
public:
    SlotTurn(SlotStorage& slot, SlotStorage::Use use) : slot_(slot) {
        QString why, remedy;
        if (!slot.lock(use, &why, &remedy))
            throw StoreError((QStringLiteral("Cannot use the saved game '") + slot.where() +
                              QStringLiteral("' (") + why + u')')
                                 .toStdString(),
                             remedy);
    }
    ~SlotTurn() { slot_.unlock(); }
    SlotTurn(const SlotTurn&) = delete;
    SlotTurn& operator=(const SlotTurn&) = delete;

private:
    SlotStorage& slot_;
};

// What a load or a save took goes back to the system when it is done, a big slot's many
// megabytes included. glibc keeps what is freed for later, and once a big block is freed it
// gives blocks that size from its heap rather than the system's own pages, where growing
// one copies it and freeing it keeps it: each big load would leave the game larger and peak
// higher than the one before. So blocks stay the system's from its default size up, as they
// are before any is freed, and the rest is trimmed once all is gone (this is made first).
class GiveBackMemory {
public:
    GiveBackMemory() {
#ifdef __GLIBC__
        static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 0;
        Q_UNUSED(fixed);
#endif
    }
    ~GiveBackMemory() {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
    GiveBackMemory(const GiveBackMemory&) = delete;
    GiveBackMemory& operator=(const GiveBackMemory&) = delete;
};

// Where no folder of the player's is known there is no slot, rather than one at the root.
void needSlotPath(const QString& path) {
    if (path.isEmpty())
        throw StoreError("There is no folder for the saved game",
                         QStringLiteral("Neither XDG_DATA_HOME nor HOME names an absolute "
                                        "folder"));
}

} // namespace

QString slotPathIn(const QString& dataHome, const QString& home) {
    QString base = dataHome;
    // A relative XDG_DATA_HOME is to be ignored, as the XDG base-directory rules say.
    if (!QDir::isAbsolutePath(base)) {
        if (!QDir::isAbsolutePath(home))
            return {};
        base = home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(base + u'/' + QCoreApplication::organizationName() + u'/' +
                           QCoreApplication::applicationName() + QStringLiteral("/Save.reg"));
}

QString defaultSlotPath() {
    return slotPathIn(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"));
}

void saveGame(const SavedGame& game, SlotStorage& slot) {
    const GiveBackMemory giveBack;
    const SlotTurn turn(slot, SlotStorage::Use::save);
    SavedGameStore store(slot);
    store.expectWrites(gameWrites());
    // A slot that cannot be read must neither stop the player from saving nor be lost.
    if (!store.OpenKey(kSaveKey, true)) {
        if (!store.slotUnreadable())
            throw StoreError(store.lastError().toStdString(), store.lastRemedy());
        store.ReplaceUnreadable();
    }
    for (const Field& field : kFields) {
        const QString name = QString::fromLatin1(field.value);
        std::visit(Overload{
                       [&](SavedName) { store.WriteString(name, bridge::toQString(game.name)); },
                       [&](StatId id) { store.WriteInteger(name, game.stats[index(id)]); },
                       [&](SavedCooldown) { store.WriteBool(name, game.read5); },
                       [&](ItemId id) { store.WriteBool(name, game.item(id)); },
                       [&](LessonId id) { store.WriteBool(name, game.lessons[index(id)]); },
                   },
                   field.target);
    }
    store.CloseKey();
}

SavedGame loadGame(SlotStorage& slot) {
    const GiveBackMemory giveBack;
    const SlotTurn turn(slot, SlotStorage::Use::load);
    SavedGameStore store(slot);
    openSlot(store);
    SavedGame game;
    try {
        for (const Field* field : kReadOrder) {
            const QString name = QString::fromLatin1(field->nameRead());
            std::visit(
                Overload{
                    [&](SavedName) { game.name = bridge::toCoreText(store.ReadString(name)); },
                    [&](StatId id) {
                        game.stats[index(id)] =
                            std::clamp(store.ReadInteger(name), kStatMin, kStatMax);
                    },
                    [&](SavedCooldown) { game.read5 = store.ReadBool(name); },
                    [&](ItemId id) { game.item(id) = store.ReadBool(name); },
                    [&](LessonId id) { game.lessons[index(id)] = store.ReadBool(name); },
                },
                field->target);
        }
    } catch (const StoreError& error) {
        // The store names the value; under it the box says where it is and what to do.
        throw StoreError(
            error.what(),
            store.slotMissing()
                ? QStringLiteral("No game has been saved in '%1' yet.").arg(slot.where())
                : QStringLiteral("Put that value right in '%1' with a text editor, "
                                 "or save the game over it.")
                      .arg(slot.where()));
    }
    store.CloseKey();
    return game;
}

void saveGame(const SavedGame& game, const QString& slotPath, LockClock* clock) {
    needSlotPath(slotPath);
    FileSlot slot(slotPath, clock);
    saveGame(game, slot);
}

SavedGame loadGame(const QString& slotPath, LockClock* clock) {
    needSlotPath(slotPath);
    FileSlot slot(slotPath, clock);
    return loadGame(slot);
}

} // namespace zorbik::save
