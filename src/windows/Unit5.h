// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "widgets/GameDialog.h"

#include <QColor>
#include <memory>

namespace Ui {
class TForm5;
}

// What a close of the settings dialog hands to the main window.
struct DisplaySettings {
    QColor windowColor;
    bool hints = true;
    bool clock = true;
    bool doubleSpeed = false;
};

// The settings dialog. It has no OK or Cancel: every close, however it is closed, applies
// everything, and its controls keep their states for the run.
class TForm5 : public zorbik::ui::GameDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    DisplaySettings settings() const;

    // Every close comes through here (close box, Alt+F4 and the system menu via reject).
    void done(int result) override;

signals:
    void closedWithSettings(const DisplaySettings& settings);

private slots:
    void Bar1Change();

private:
    void FormClose();
    QColor chosenColor() const;

    std::unique_ptr<Ui::TForm5> ui_;
};
