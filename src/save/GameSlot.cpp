#include "save/GameSlot.h"

#include <QDir>
#include <QStandardPaths>

namespace zorbik::save {

QString defaultSlotPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/Save.reg");
}

void saveGame(const PetState&, const Timer&, const QString&) {
    throw StoreError("Failed to set data for 'Name'");
}

void loadGame(PetState&, Timer&, const QString&) {
    throw StoreError("Failed to get data for 'Age'");
}

} // namespace zorbik::save
