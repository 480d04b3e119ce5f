// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/Unit4.h"

#include "ui_Unit4.h"
#include "widgets/GameLook.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QStringList>

namespace {

// The credits as one text, so that a translator sees and spaces the lines as a whole.
const char* const kCredits = QT_TRANSLATE_NOOP("TForm4", "        Тарвелин :\n"
                                                         " автор , программирование , \n"
                                                         " тестирование ,оформление,  \n"
                                                         "       графика , анимация.\n"
                                                         "         \n"
                                                         "         Мирдосов :\n"
                                                         "           тестирование,\n"
                                                         "        распространение.\n"
                                                         "\n"
                                                         "    Особая благодарность:\n"
                                                         "\n"
                                                         "          Велкаров\n"
                                                         "        распространение.");

constexpr int kFadeStep = 15;
constexpr int kFadeLast = 240;

} // namespace

TForm4::TForm4(QWidget* parent) : GameDialog(parent), ui_(std::make_unique<Ui::TForm4>()) {
    ui_->setupUi(this);
    fixClientSize();
    setFont(zorbik::ui::gameFont());

    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    QFont bold = zorbik::ui::gameFont();
    bold.setBold(true);
    ui_->Memo1->setFont(bold);
    ui_->Memo1->setPlainText(tr(kCredits));
    // The focus never stays in the text, so a screen reader would only read OK; the window
    // gives it the text as its description, which it reads as the window opens.
    setAccessibleDescription(ui_->Memo1->toPlainText());
    ui_->Memo1->viewport()->setCursor(Qt::ArrowCursor);
    setTextColor(Qt::red);
    ui_->Button1->setFocus();

    connect(&Timer1, &GameTimer::timeout, this, &TForm4::Timer1Timer);
    connect(&Timer2, &GameTimer::timeout, this, &TForm4::Timer2Timer);
}

TForm4::~TForm4() = default;

QColor TForm4::textColor() const {
    return ui_->Memo1->palette().color(QPalette::Text);
}

void TForm4::setTextColor(const QColor& color) {
    QPalette memo = ui_->Memo1->palette();
    memo.setColor(QPalette::Base, Qt::black);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        memo.setColor(group, QPalette::Text, color);
    ui_->Memo1->setPalette(memo);
}

void TForm4::showEvent(QShowEvent* event) {
    // Once per opening; coming back from another window is not a new opening.
    if (!event->spontaneous()) {
        Timer1.enable();
        FormActivate();
    }
    GameDialog::showEvent(event);
}

void TForm4::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        Timer1.disable();
    GameDialog::hideEvent(event);
}

void TForm4::FormActivate() {
    fadeLevel_ = 0;
    setTextColor(Qt::black);
    Timer2.enable();
}

void TForm4::Timer1Timer() {
    if (isVisible())
        ui_->Button1->setFocus();
}

void TForm4::Timer2Timer() {
    setTextColor(QColor(fadeLevel_ & 0xff, 0, 0));
    fadeLevel_ += kFadeStep;
    if (fadeLevel_ > kFadeLast)
        Timer2.disable();
}
