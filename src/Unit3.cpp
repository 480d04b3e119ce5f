#include "Unit3.h"

#include "ui_Unit3.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAboutBox>()) {
    ui_->setupUi(this);
}

TAboutBox::~TAboutBox() = default;
