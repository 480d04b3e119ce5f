#include "save/GameSlot.h"

#include "save/NameText.h"
#include "save/SavedGameStore.h"

#include <QStandardPaths>
#include <array>
#include <variant>

namespace zorbik::save {

namespace {

// A saved value and the part of the game it belongs to.
struct TimerRead5 {};
struct PetName {};
using Target = std::variant<PetName, StatId, TimerRead5, ItemId, LessonId>;

struct Field {
    const char* value;
    Target target;
};

// The order the save writes in.
const std::array<Field, 38> kWriteOrder{{
    {"Name", PetName{}},
    {"Weight", StatId::ves},
    {"Hungry", StatId::hungry},
    {"Know", StatId::know},
    {"Health", StatId::health},
    {"Len", StatId::len},
    {"Nastr", StatId::nastr},
    {"Kind", StatId::kind},
    {"Age", StatId::age},
    {"Read5", TimerRead5{}},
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
    {"Write", LessonId::N16},
    {"Dos", LessonId::DOS1},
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

// The order the load reads and applies in. "N13" stands for N30 too, which the rules
// always switch with it; "write" and "dos" are the same values as "Write" and "Dos".
const std::array<Field, 39> kReadOrder{{
    {"Name", PetName{}},
    {"Age", StatId::age},
    {"Kind", StatId::kind},
    {"Nastr", StatId::nastr},
    {"Len", StatId::len},
    {"Health", StatId::health},
    {"Know", StatId::know},
    {"Hungry", StatId::hungry},
    {"Weight", StatId::ves},
    {"Read5", TimerRead5{}},
    {"N20", ItemId::N20},
    {"N19", ItemId::N19},
    {"Windows1", ItemId::Windows1},
    {"Dos1", ItemId::DOS1},
    {"N17", ItemId::N17},
    {"N16", ItemId::N16},
    {"N15", ItemId::N15},
    {"N13", ItemId::N13},
    {"N13", ItemId::N30},
    {"N21", ItemId::N21},
    {"N22", ItemId::N22},
    {"N23", ItemId::N23},
    {"Basic1", ItemId::Basic1},
    {"C1", ItemId::C1},
    {"Delphi1", ItemId::Delphi1},
    {"Assembler1", ItemId::Assembler1},
    {"Internet1", ItemId::Internet1},
    {"Read", LessonId::N15},
    {"write", LessonId::N16},
    {"dos", LessonId::DOS1},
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

template <class... F> struct Overload : F... { using F::operator()...; };
template <class... F> Overload(F...) -> Overload<F...>;

void openSlot(SavedGameStore& store) {
    if (!store.OpenKey(kSaveKey, true))
        throw StoreError(store.lastError().toStdString());
}

} // namespace

QString defaultSlotPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/Save.reg");
}

void saveGame(const PetState& state, const Timer& timer5, SlotStorage& slot) {
    SavedGameStore store(slot);
    // A slot that cannot be read must neither stop the player from saving nor be lost.
    if (!store.OpenKey(kSaveKey, true)) {
        QString why;
        if (!store.slotUnreadable())
            throw StoreError(store.lastError().toStdString());
        if (!slot.setAside(&why))
            throw StoreError(
                (store.lastError() + QStringLiteral(" and cannot be moved aside (") + why + u')')
                    .toStdString());
        openSlot(store);
    }
    for (const Field& field : kWriteOrder) {
        const QString name = QString::fromLatin1(field.value);
        std::visit(Overload{
                       [&](PetName) { store.WriteString(name, nameText(state.name())); },
                       [&](StatId id) { store.WriteInteger(name, state.get(id)); },
                       [&](TimerRead5) { store.WriteBool(name, timer5.isEnabled()); },
                       [&](ItemId id) { store.WriteBool(name, state.isEnabled(id)); },
                       [&](LessonId id) { store.WriteBool(name, state.lessonDone(id)); },
                   },
                   field.target);
    }
    store.CloseKey();
}

void loadGame(PetState& state, Timer& timer5, SlotStorage& slot) {
    SavedGameStore store(slot);
    openSlot(store);

    // Everything is read before anything is applied, so a bad value changes nothing.
    QString name;
    std::array<qint32, kReadOrder.size()> numbers{};
    for (std::size_t i = 0; i < kReadOrder.size(); ++i) {
        const QString value = QString::fromLatin1(kReadOrder[i].value);
        if (std::holds_alternative<PetName>(kReadOrder[i].target))
            name = store.ReadString(value);
        else if (std::holds_alternative<StatId>(kReadOrder[i].target))
            numbers[i] = store.ReadInteger(value);
        else
            numbers[i] = store.ReadBool(value) ? 1 : 0;
    }
    store.CloseKey();

    for (std::size_t i = 0; i < kReadOrder.size(); ++i) {
        const qint32 number = numbers[i];
        std::visit(Overload{
                       [&](PetName) { state.setName(name.toStdString()); },
                       [&](StatId id) { state.set(id, number); },
                       // A stopped timer starts a full period; a running one keeps its phase.
                       [&](TimerRead5) { timer5.setEnabled(number != 0); },
                       [&](ItemId id) { state.setEnabled(id, number != 0); },
                       [&](LessonId id) { state.setLessonDone(id, number != 0); },
                   },
                   kReadOrder[i].target);
    }
}

void saveGame(const PetState& state, const Timer& timer5, const QString& slotPath) {
    FileSlot slot(slotPath);
    saveGame(state, timer5, slot);
}

void loadGame(PetState& state, Timer& timer5, const QString& slotPath) {
    FileSlot slot(slotPath);
    loadGame(state, timer5, slot);
}

} // namespace zorbik::save
