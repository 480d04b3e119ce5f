#include "save/GameSlot.h"

#include "save/NameText.h"
#include "save/SavedGameStore.h"

#include <QCoreApplication>
#include <QDir>
#include <array>
#include <optional>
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

// Held from a command's read to its write, so two copies of the game never interleave.
class SlotTurn {
public:
    explicit SlotTurn(SlotStorage& slot) : slot_(slot) {
        QString why;
        if (!slot.lock(&why))
            throw StoreError((QStringLiteral("Cannot use the saved game '") + slot.where() +
                              QStringLiteral("' (") + why + u')')
                                 .toStdString());
    }
    ~SlotTurn() { slot_.unlock(); }
    SlotTurn(const SlotTurn&) = delete;
    SlotTurn& operator=(const SlotTurn&) = delete;

private:
    SlotStorage& slot_;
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

void saveGame(const PetState& state, const Timer& timer5, SlotStorage& slot) {
    const SlotTurn turn(slot);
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
    std::optional<SlotTurn> turn(std::in_place, slot);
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
    turn.reset();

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
    needSlotPath(slotPath);
    FileSlot slot(slotPath);
    saveGame(state, timer5, slot);
}

void loadGame(PetState& state, Timer& timer5, const QString& slotPath) {
    needSlotPath(slotPath);
    FileSlot slot(slotPath);
    loadGame(state, timer5, slot);
}

} // namespace zorbik::save
