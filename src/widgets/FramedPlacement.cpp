// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/FramedPlacement.h"

#include <algorithm>

namespace zorbik::ui {

FramedPlacement::FramedPlacement(QRect area, QPoint placed) : area_(area), placed_(placed) {}

bool FramedPlacement::movedByWindowManager(QPoint at) const {
    // Framing keeps the client area where it was put, or puts the frame there; a reply to an
    // earlier request may still be on its way once the window has been asked to move again.
    const QPoint shifted(margins_.left(), margins_.top());
    if (at == placed_ || at == placed_ + shifted)
        return true;
    return std::any_of(asked_.begin(), asked_.end(),
                       [&](QPoint client) { return at == client || at == client - shifted; });
}

std::optional<QPoint> FramedPlacement::update(QPoint at, QSize client, QMargins margins) {
    if (done_)
        return std::nullopt;
    if (!margins.isNull())
        margins_ = margins;
    // Until the window has been seen centred by its frame, every move is the window manager's
    // placing it (a player cannot take hold of a window that is not framed yet).
    if (settled_ && !movedByWindowManager(at)) {
        done_ = true;
        return std::nullopt;
    }
    if (margins_.isNull())
        return std::nullopt;
    QRect frame(QPoint(), client.grownBy(margins_));
    frame.moveCenter(area_.center());
    const QPoint centred = frame.topLeft() + QPoint(margins_.left(), margins_.top());
    if (at == centred) {
        settled_ = true;
        return std::nullopt;
    }
    if (std::count(asked_.begin(), asked_.end(), centred) >= kMostAsks) {
        done_ = true;
        return std::nullopt;
    }
    asked_.push_back(centred);
    return frame.topLeft();
}

} // namespace zorbik::ui
