// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/Unit2.h"

#include "bridge/CoreText.h"
#include "ui_Unit2.h"
#include "widgets/GameLook.h"

#include <limits>

TForm2::TForm2(zorbik::PetState& state, QWidget* parent)
    : GameDialog(parent), ui_(std::make_unique<Ui::TForm2>()), state_(state) {
    ui_->setupUi(this);
    fixClientSize();
    setFont(zorbik::ui::gameFont());
    zorbik::ui::setHint(ui_->Edit1, tr("Имя питомца"));
    // A name of any length is a name.
    ui_->Edit1->setMaxLength(std::numeric_limits<int>::max());

    ui_->Edit1->setText(zorbik::bridge::toQString(state_.name()));
    connect(ui_->Edit1, &QLineEdit::textChanged, this, &TForm2::Edit1Change);
    state_.addObserver(this);
}

TForm2::~TForm2() {
    state_.removeObserver(this);
}

void TForm2::Edit1Change(const QString& text) {
    state_.setName(zorbik::bridge::toCoreText(text));
}

void TForm2::nameChanged(const std::string& name) {
    // Our own edit comes back here unchanged; leave the field (and its cursor) alone then.
    const QString text = zorbik::bridge::toQString(name);
    if (ui_->Edit1->text() != text)
        ui_->Edit1->setText(text);
}
