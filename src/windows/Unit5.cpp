// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/Unit5.h"

#include "ui_Unit5.h"
#include "widgets/GameLook.h"

TForm5::TForm5(QWidget* parent) : GameDialog(parent), ui_(std::make_unique<Ui::TForm5>()) {
    ui_->setupUi(this);
    fixClientSize();
    setFont(zorbik::ui::gameFont());
    for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4})
        label->adjustSize();

    // The preview starts in the dialog's own colour, not in that of the bars.
    ui_->Panel1->setAutoFillBackground(true);
    QPalette preview = ui_->Panel1->palette();
    preview.setColor(QPalette::Window, palette().color(QPalette::Button));
    ui_->Panel1->setPalette(preview);

    // The three bars share one handler.
    for (QScrollBar* bar : {ui_->Bar1, ui_->Bar2, ui_->Bar3})
        connect(bar, &QScrollBar::valueChanged, this, &TForm5::Bar1Change);
}

TForm5::~TForm5() = default;

QColor TForm5::chosenColor() const {
    return QColor(ui_->Bar1->value(), ui_->Bar2->value(), ui_->Bar3->value());
}

DisplaySettings TForm5::settings() const {
    return {chosenColor(), ui_->CheckBox1->isChecked(), ui_->CheckBox2->isChecked(),
            ui_->CheckBox3->isChecked()};
}

void TForm5::Bar1Change() {
    QPalette preview = ui_->Panel1->palette();
    preview.setColor(QPalette::Window, chosenColor());
    ui_->Panel1->setPalette(preview);
}

void TForm5::done(int result) {
    // A hidden dialog is not being closed; nothing to apply then.
    if (isVisible())
        FormClose();
    GameDialog::done(result);
}

void TForm5::FormClose() {
    emit closedWithSettings(settings());
}
