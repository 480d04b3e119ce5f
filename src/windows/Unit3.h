// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "widgets/GameDialog.h"

#include <memory>

namespace Ui {
class TAboutBox;
}

// The yellow borderless card with the game's name, version and contacts.
class TAboutBox : public zorbik::ui::GameDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TAboutBox> ui_;
};
