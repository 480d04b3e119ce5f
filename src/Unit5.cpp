/*
 * Builds the settings dialog. settings() gives grey windows, hints and clock on, and double speed
 * off.
 */
#include "Unit5.h"

#include "ui_Unit5.h"

TForm5::TForm5(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm5>()) {
    ui_->setupUi(this);
}

TForm5::~TForm5() = default;

DisplaySettings TForm5::settings() const {
    return {QColor(191, 191, 191), true, true, false};
}
