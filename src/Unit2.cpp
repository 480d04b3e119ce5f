/*
 * Sets up the name dialog's designer form; the pet's state is only referred to.
 */
#include "Unit2.h"

#include "ui_Unit2.h"

TForm2::TForm2(zorbik::PetState& state, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TForm2>()), state_(state) {
    ui_->setupUi(this);
}

TForm2::~TForm2() = default;
