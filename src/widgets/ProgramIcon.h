#pragma once

#include <QIcon>

namespace zorbik::ui {

// The program's icon in the sizes drawn for windows (icons/zorbik-<size>.png up to 64 px),
// shared by the main window and the about box. A size is read only when something first asks for
// it, and then kept; a size between two drawings is smoothed down from the next larger one.
const QIcon& programIcon();

} // namespace zorbik::ui
