/*
 * Builds the About box from its designer form at a fixed client size. The top panel is yellow with
 * black text, and OK gets the focus.
 */
#include "Unit3.h"

#include "ui_Unit3.h"
#include "widgets/GameLook.h"

#include <QIcon>

TAboutBox::TAboutBox(QWidget* parent) : GameDialog(parent), ui_(std::make_unique<Ui::TAboutBox>()) {
    ui_->setupUi(this);
    fixClientSize(true);
    setFont(zorbik::ui::gameFont());

    QPalette card = palette();
    card.setColor(QPalette::Window, QColor(255, 255, 0));
    card.setColor(QPalette::WindowText, Qt::black);
    ui_->Panel1->setPalette(card);
    ui_->Panel1->setAutoFillBackground(true);
    // Each label is sized to its text only after the game font is set, so the sizes fit that font.
    for (QLabel* label :
         {ui_->ProductName, ui_->Label1, ui_->Copyright, ui_->Label3, ui_->Label4, ui_->Label2})
        label->adjustSize();

    // The icon at its own size, never stretched to the 33 x 33 place.
    ui_->ProgramIcon->setPixmap(QIcon(QStringLiteral(":/icons/zorbik.ico")).pixmap(32, 32));
    ui_->OKButton->setFocus();
}

TAboutBox::~TAboutBox() = default;
