#pragma once

#include "core/PetState.h"
#include "core/Timer.h"
#include "save/SlotStorage.h"
#include "save/StoreError.h"

#include <QString>

namespace zorbik::save {

// The key of the one save slot, under HKEY_LOCAL_MACHINE.
inline const QString kSaveKey = QStringLiteral("SOFTWARE\\Quillon\\Zorbik\\Save");

// ~/.local/share/Quillon/Zorbik/Save.reg (needs the organisation and application set).
QString defaultSlotPath();

// "Сохранить" after its question: writes the whole game, replacing the slot at once, and
// keeps what else the file holds. A slot that cannot be read is set aside first (beside it,
// as Save.reg.damaged). Throws StoreError and leaves the previous save whole when anything
// fails.
void saveGame(const PetState& state, const Timer& timer5, const QString& slotPath);
void saveGame(const PetState& state, const Timer& timer5, SlotStorage& slot);

// "Загрузить" after its question: reads everything first and applies only a whole save.
// Throws StoreError and leaves the game and the slot untouched when anything fails.
void loadGame(PetState& state, Timer& timer5, const QString& slotPath);
void loadGame(PetState& state, Timer& timer5, SlotStorage& slot);

} // namespace zorbik::save
