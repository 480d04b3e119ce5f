// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "clock/GameTimer.h"
#include "startup/CommandLine.h"
#include "startup/Platform.h"
#include "startup/WaylandFrames.h"
#include "widgets/GameLook.h"
#include "widgets/Hints.h"
#include "windows/Unit1.h"

#include <QApplication>

#include <memory>
#include <optional>

namespace {

// The game's hints, on real time. Hints gives the timers their periods.
void installHints(QApplication& app) {
    auto* wait = new GameTimer(0, false, &app);
    auto* stay = new GameTimer(0, false, &app);
    auto* hints = new zorbik::ui::Hints(*wait, *stay, &app);
    QObject::connect(wait, &GameTimer::timeout, hints, &zorbik::ui::Hints::waited);
    QObject::connect(stay, &GameTimer::timeout, hints, &zorbik::ui::Hints::stayed);
}

} // namespace

int main(int argc, char* argv[]) {
    // Every repaint through X shared memory costs a round trip that wakes the program again;
    // the game repaints little, so plain requests are cheaper. The player's choice stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    const zorbik::cli::CommandLine commandLine = zorbik::cli::parse(argc, argv);
    if (commandLine.request != zorbik::cli::Request::Play)
        return zorbik::cli::answer(commandLine);
    // As the player set it, before the game makes its own choice.
    zorbik::platform::Environment asSet = zorbik::platform::Environment::current();
    asSet.platformArgument = commandLine.platform.toLocal8Bit();
    if (const std::optional<int> status = zorbik::platform::prepare(commandLine.platformGiven))
        return *status;
    auto opening = std::make_unique<zorbik::platform::OpeningDisplay>(asSet);
    QApplication app(argc, argv);
    opening.reset();
    zorbik::platform::keepWindowsNormalOnWayland(app);
    zorbik::ui::setUpApplication();
    installHints(app);
    // Ties the game's windows to its installed desktop entry.
    QApplication::setDesktopFileName(QStringLiteral("zorbik"));

    // The main window only: it makes each dialog the first time it is opened.
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
