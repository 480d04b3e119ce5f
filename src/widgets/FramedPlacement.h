// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace zorbik::ui {

// Where a window put in the screen's centre before it was framed goes once the window
// manager's frame is known, from what the window system reports, in whatever order and
// however late it comes. The window manager moves the window as it frames and places it;
// once the window has been seen centred by its frame, a move is the player's (unless it is
// the late report of a request), and from then on the window stays where the player put it.
class FramedPlacement {
public:
    // area: the screen's available part; placed: where the client area was put, unframed.
    FramedPlacement(QRect area, QPoint placed);

    // The client area is at `at`, of `client` size (a box may still settle its size once
    // shown), and the frame's margins are `margins` (null while the frame is not known).
    // Gives the frame's top left to ask for, when the window is to move.
    std::optional<QPoint> update(QPoint at, QSize client, QMargins margins);

    // The player has moved the window, or the window manager will not have it centred.
    bool done() const { return done_; }

    // A window manager that puts the window back each time is asked this often for one
    // place, then left.
    static constexpr int kMostAsks = 3;

private:
    bool movedByWindowManager(QPoint at) const;

    QRect area_;
    QPoint placed_;
    QMargins margins_;
    std::vector<QPoint> asked_; // where the client area was to go, each time it was asked
    bool settled_ = false;      // seen where it was asked to go
    bool done_ = false;
};

} // namespace zorbik::ui
