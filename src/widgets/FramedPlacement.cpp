// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/FramedPlacement.h"

namespace zorbik::ui {

FramedPlacement::FramedPlacement(QRect area, QSize client, QPoint placed)
    : area_(area), client_(client), placed_(placed) {}

bool FramedPlacement::movedByWindowManager(QPoint at) const {
    // Framing keeps the client area where it was put, or puts the frame there; a reply to an
    // earlier request may still be on its way once the window has been asked to move again.
    const QPoint shifted(margins_.left(), margins_.top());
    if (at == placed_ || at == placed_ + shifted)
        return true;
    return centred_ && (at == *centred_ || at == *centred_ - shifted);
}

std::optional<QPoint> FramedPlacement::update(QPoint at, QMargins margins) {
    if (done_)
        return std::nullopt;
    if (!margins.isNull())
        margins_ = margins;
    if (!movedByWindowManager(at)) {
        // Before the frame is known a move cannot be told from framing; it is judged again
        // once the margins come.
        if (!margins_.isNull())
            done_ = true;
        return std::nullopt;
    }
    if (margins_.isNull())
        return std::nullopt;
    QRect frame(QPoint(), client_.grownBy(margins_));
    frame.moveCenter(area_.center());
    const QPoint client = frame.topLeft() + QPoint(margins_.left(), margins_.top());
    if (at == client && centred_ == client)
        return std::nullopt;
    if (at == client) {
        centred_ = client;
        return std::nullopt;
    }
    if (centred_ == client && ++asks_ > kMostAsks) {
        done_ = true;
        return std::nullopt;
    }
    centred_ = client;
    return frame.topLeft();
}

} // namespace zorbik::ui
