// Arbitrary bytes as the save file: the reader and a whole load must never crash, a load
// must leave every stat in 0..100, and whatever the reader takes must come back the same
// after it is written out again.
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

void checkRoundTrip(const QByteArray& bytes) {
    QList<NamedValue> values;
    try {
        values = readRegExport(bytes, kKeyName);
    } catch (const RegExportError&) {
        return;
    }
    values.removeIf([](const NamedValue& v) { return !isWritableName(v.name); });
    const RegExportText text = writeRegExport(kKeyName, values);
    QByteArray again = text.head;
    for (const QByteArray& line : text.values)
        again += line;
    if (readRegExport(again, kKeyName) != values)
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
    return 0;
}
