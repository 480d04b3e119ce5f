// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zorbik::platform {

// The parts of the environment that decide where the windows go.
struct Environment {
    QByteArray qpaPlatform;      // QT_QPA_PLATFORM
    QByteArray display;          // DISPLAY
    QByteArray waylandDisplay;   // WAYLAND_DISPLAY
    QByteArray platformArgument; // -platform's value, when it is given
    static Environment current();
};

struct Choice {
    // The value to give QT_QPA_PLATFORM; empty leaves it as it is.
    QByteArray platform;
    // Set when there is no display at all: the one line to print before exiting.
    std::optional<QString> missing;
};

// The windows are made for a desktop that frames and places them, which X gives (XWayland in a
// Wayland session) and Qt's own Wayland frame does not; so X whenever it is there, Wayland only
// without it. The player's QT_QPA_PLATFORM or -platform always stands.
Choice choose(const Environment& environment, bool platformOnCommandLine);

// Sets QT_QPA_PLATFORM as chosen, and how late a frame may be on Wayland before Qt takes
// the window for hidden (a second, unless the player set it).
void apply(const Choice& choice);

// Chooses and applies the platform for this process's environment; with no display at all,
// prints why and gives the exit status.
std::optional<int> prepare(bool platformOnCommandLine);

// While one lives, a display that Qt cannot open ends the program with one line on stderr and
// exit status 1, rather than Qt's abort; Qt's messages meanwhile are held back, and passed on
// once the display is open.
class OpeningDisplay {
public:
    explicit OpeningDisplay(Environment environment);
    ~OpeningDisplay();
    OpeningDisplay(const OpeningDisplay&) = delete;
    OpeningDisplay& operator=(const OpeningDisplay&) = delete;
};

// The line printed when the display chosen cannot be opened; reason is Qt's first complaint.
// It names what the player set (the environment as the game found it), and the platform
// tried, the game's own choice when the player made none.
QString cannotOpen(const Environment& environment, const QString& reason);

inline constexpr int kExitNoDisplay = 1;

} // namespace zorbik::platform
