// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "clock/GameTimer.h"
#include "widgets/GameDialog.h"

#include <QColor>
#include <memory>

namespace Ui {
class TForm4;
}

// The credits: red text on black that fades in from black on every opening.
class TForm4 : public zorbik::ui::GameDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    int fadeLevel() const { return fadeLevel_; }
    QColor textColor() const;

    // Keeps the focus on OK. It only has work while the window is shown, so it runs only
    // then: left running all game it would wake the program eighteen times a second.
    GameTimer Timer1{55, false};
    // The fade. It would also run once, unseen, after start-up; it starts with the first
    // opening instead, which replays it from black anyway.
    GameTimer Timer2{55, false};

public slots:
    void FormActivate();
    void Timer1Timer();
    void Timer2Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setTextColor(const QColor& color);

    std::unique_ptr<Ui::TForm4> ui_;
    int fadeLevel_ = 0;
};
