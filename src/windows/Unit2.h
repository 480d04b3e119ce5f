// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "core/PetState.h"
#include "widgets/GameDialog.h"

#include <memory>

namespace Ui {
class TForm2;
}

// The pet's name dialog. Its field and the pet's name are one value: an edit renames the
// pet at once, and a new name (a loaded game) shows in the field.
class TForm2 : public zorbik::ui::GameDialog, private zorbik::PetStateObserver {
    Q_OBJECT
public:
    explicit TForm2(zorbik::PetState& state, QWidget* parent = nullptr);
    ~TForm2() override;

private slots:
    void Edit1Change(const QString& text);

private:
    void nameChanged(const std::string& name) override;

    std::unique_ptr<Ui::TForm2> ui_;
    zorbik::PetState& state_;
};
