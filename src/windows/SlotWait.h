// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "save/SlotStorage.h"

#include <QElapsedTimer>
#include <functional>

// Waits for the saved game's turn with the game's loop running, as a box waits: the window
// repaints, its timers fire and a screen reader is answered, while the player's input keeps
// until the command is done (and TForm1 refuses any command that comes meanwhile). A busy
// pointer shows while it waits. It stops waiting once goOn() says no, or the loop is quit.
class SlotWait : public zorbik::save::LockClock {
public:
    explicit SlotWait(std::function<bool()> goOn);
    ~SlotWait() override;
    SlotWait(const SlotWait&) = delete;
    SlotWait& operator=(const SlotWait&) = delete;

    qint64 nowMs() override { return timer_.elapsed(); }
    bool sleepMs(int ms) override;

private:
    std::function<bool()> goOn_;
    QElapsedTimer timer_;
    bool busyPointer_ = false;
};
