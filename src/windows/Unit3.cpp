// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/Unit3.h"

#include "ui_Unit3.h"
#include "widgets/GameLook.h"
#include "widgets/ProgramIcon.h"
#include "widgets/ReadAloud.h"

TAboutBox::TAboutBox(QWidget* parent) : GameDialog(parent), ui_(std::make_unique<Ui::TAboutBox>()) {
    zorbik::ui::installReadAloud();
    ui_->setupUi(this);
    fixClientSize(true);
    setFont(zorbik::ui::gameFont());

    QPalette card = palette();
    card.setColor(QPalette::Window, QColor(255, 255, 0));
    card.setColor(QPalette::WindowText, Qt::black);
    ui_->Panel1->setPalette(card);
    ui_->Panel1->setAutoFillBackground(true);
    // The lines were placed for a face of other widths; each keeps its row and is centred on
    // the card, as it was meant to be.
    for (QLabel* label :
         {ui_->ProductName, ui_->Label1, ui_->Copyright, ui_->Label3, ui_->Label4, ui_->Label2}) {
        label->adjustSize();
        label->move((ui_->Panel1->width() - label->width()) / 2, label->y());
    }

    ui_->OKButton->setFocus();
}

void TAboutBox::showEvent(QShowEvent* event) {
    // The icon at 32 x 32, never stretched to the 33 x 33 place, and on a high-density screen
    // drawn from the picture made for that many pixels rather than enlarged.
    ui_->ProgramIcon->setPixmap(
        zorbik::ui::programIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    GameDialog::showEvent(event);
}

TAboutBox::~TAboutBox() = default;
