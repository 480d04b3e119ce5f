// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/Timer.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace zorbik::ui {

// Hints kept on the game's own timers rather than Qt's: a control's hint shows once the
// pointer has rested on it kHintDelayMs and goes kHintDurationMs later, not to come back
// until the pointer has left the control; a click or a key sends it away too. Qt's tooltip
// only draws it. Watches the whole application from the moment it is made.
class Hints : public QObject {
public:
    // Sets wait's and stay's periods; the owner calls waited() and stayed() when they tick.
    Hints(zorbik::Timer& wait, zorbik::Timer& stay, QObject* parent = nullptr);

    void waited();
    void stayed();

    // The control whose hint is up, if any.
    QWidget* shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointerAt(QWidget* hinted, QPoint global);
    void dismiss();

    zorbik::Timer& wait_;
    zorbik::Timer& stay_;
    QPointer<QWidget> under_; // the hinted control under the pointer
    QPointer<QWidget> shown_;
    QPointer<QWidget> spent_; // its hint came and went while the pointer stayed
    QPoint at_;
};

} // namespace zorbik::ui
