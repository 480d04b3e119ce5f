// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/SavedGame.h"
#include "save/SlotStorage.h"
#include "save/StoreError.h"

#include <QString>

namespace zorbik::save {

// The key of the one save slot, under HKEY_LOCAL_MACHINE.
inline const QString kSaveKey = QStringLiteral("SOFTWARE\\Quillon\\Zorbik\\Save");

// <data home>/Quillon/Zorbik/Save.reg (needs the organisation and application set): the
// data home is XDG_DATA_HOME when that is absolute, else HOME/.local/share. Empty when
// neither names an absolute folder; saving or loading there fails with a clear error.
QString defaultSlotPath();
QString slotPathIn(const QString& dataHome, const QString& home);

// "Сохранить" after its question: writes the whole game, replacing the slot at once, and
// keeps what else the file holds. A slot that cannot be read is set aside (beside it, as
// Save.reg.damaged) as the new save takes its place. Throws StoreError and leaves the
// previous save whole when anything fails. Another copy of the game saving or loading at
// the same time goes first or after: the wait for it is told by `clock` (a real one
// when none is given).
void saveGame(const SavedGame& game, const QString& slotPath, LockClock* clock = nullptr);
void saveGame(const SavedGame& game, SlotStorage& slot);

// "Загрузить" after its question: reads the whole save, stats within 0..100 as the game
// holds them. Throws StoreError when anything fails, and leaves the slot untouched.
SavedGame loadGame(const QString& slotPath, LockClock* clock = nullptr);
SavedGame loadGame(SlotStorage& slot);

} // namespace zorbik::save
