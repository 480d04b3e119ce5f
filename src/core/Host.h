// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/GameTimers.h"
#include "core/Texts.h"
#include "core/Timer.h"

#include <string>
#include <string_view>

namespace zorbik {

// What the rules need from whoever runs them: the main window in the game, a virtual
// clock in the tests. The host just shows the boxes it is asked for; the rules decide
// whether one may open (none once the game is over) and when the game ends.
class Host {
public:
    virtual ~Host() = default;
    // Starts the strip of that name on the pet picture (names match without case).
    virtual void video(std::string_view name) = 0;
    // Shows an outcome; returns when the player has closed its box.
    virtual void endGame(const Sentence& sentence) = 0;
    // A plain OK box; returns when the player has closed it.
    virtual void showMessage(const Sentence& sentence) = 0;
    // The game is over for good: ends the program. Asked once.
    virtual void quit() = 0;
    // Uniform in 0..bound-1.
    virtual int random(int bound) = 0;
    virtual Timer& timer(GameTimerId id) = 0;
};

} // namespace zorbik
