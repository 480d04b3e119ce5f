#pragma once

#include "core/PetState.h"
#include "core/Timer.h"

#include <QString>
#include <stdexcept>

namespace zorbik::save {

// A failure of the saved-game store; what() is the message shown to the player (UTF-8).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ~/.local/share/Quillon/Zorbik/Save.reg (needs the organisation and application set).
QString defaultSlotPath();

// "Сохранить" after its question: writes the whole game. Throws StoreError.
void saveGame(const PetState& state, const Timer& timer5, const QString& slotPath);

// "Загрузить" after its question: reads everything first and applies only a whole save.
// Throws StoreError and leaves the game untouched when any value fails.
void loadGame(PetState& state, Timer& timer5, const QString& slotPath);

} // namespace zorbik::save
