/*
 * Builds the TForm4 dialog from its designer form and does nothing more.
 */
#include "Unit4.h"

#include "ui_Unit4.h"

TForm4::TForm4(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm4>()) {
    ui_->setupUi(this);
}

TForm4::~TForm4() = default;
