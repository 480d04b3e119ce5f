// Arbitrary bytes as the save file: the reader and a whole load must never crash, a load
// must leave every stat in 0..100, whatever the reader takes (our values and the other
// keys) must come back the same after it is written out again, and a save over any file
// must succeed and load back as the game it saved.
#include "core/PetState.h"
#include "save/GameSlot.h"
#include "save/RegExport.h"

#include <cstdint>
#include <cstdlib>

using namespace zorbik;
using namespace zorbik::save;

namespace {

class PlainTimer : public Timer {
public:
    void enable() override { on_ = true; }
    void disable() override { on_ = false; }
    bool isEnabled() const override { return on_; }
    void setPeriod(std::uint32_t ms) override { period_ = ms; }
    std::uint32_t period() const override { return period_; }

private:
    bool on_ = false;
    std::uint32_t period_ = 150000;
};

const QString kKeyName = QStringLiteral("HKEY_LOCAL_MACHINE\\") + kSaveKey;

// Text a UTF-8 file can hold as it is: no unpaired surrogates.
bool survivesUtf8(const QString& text) {
    return QString::fromUtf8(text.toUtf8()) == text;
}

void checkRoundTrip(const QByteArray& bytes) {
    RegExportFile file;
    try {
        file = readRegExportFile(bytes, kKeyName);
    } catch (const RegExportError&) {
        return;
    }
    QList<NamedValue> values = file.values.takeAll();
    values.removeIf([](const NamedValue& v) { return !isWritableName(v.name); });
    const qsizetype cut = values.size() / 2;
    const RegExportText text = writeRegExport(kKeyName, values, file.others, cut);
    QByteArray again = text.head;
    for (const QByteArray& line : text.values)
        again += line;
    again += text.tail;
    RegExportFile back = readRegExportFile(again, kKeyName);
    if (back.values.takeAll() != values)
        std::abort();
    bool plain = survivesUtf8(file.others.preamble);
    for (const QStringList* keys : {&file.others.before, &file.others.after}) {
        for (const QString& key : *keys)
            plain = plain && survivesUtf8(key);
    }
    if (plain && !(back.others == file.others))
        std::abort();
}

void checkSave(const QByteArray& bytes) {
    MemorySlot slot(bytes);
    PetState state;
    state.setName("Зорбик");
    state.set(StatId::age, 57);
    PlainTimer timer5;
    timer5.enable();
    saveGame(state, timer5, slot); // a StoreError here is a failure too
    PetState loaded;
    PlainTimer timer;
    loadGame(loaded, timer, slot);
    if (loaded.name() != state.name() || loaded.get(StatId::age) != 57 || !timer.isEnabled())
        std::abort();
}

void checkLoad(const QByteArray& bytes) {
    MemorySlot slot(bytes);
    PetState state;
    PlainTimer timer5;
    try {
        loadGame(state, timer5, slot);
    } catch (const StoreError&) {
        return;
    }
    for (const StatInfo& stat : kStats) {
        if (state.get(stat.id) < kStatMin || state.get(stat.id) > kStatMax)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkRoundTrip(bytes);
    checkLoad(bytes);
    checkSave(bytes);
    return 0;
}
