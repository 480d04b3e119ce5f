/*
 * Declares the name dialog. It owns its generated form, and the PetState must outlive it.
 */
#pragma once

#include "core/PetState.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TForm2;
}

// The pet's name dialog.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(zorbik::PetState& state, QWidget* parent = nullptr);
    ~TForm2() override;

private:
    std::unique_ptr<Ui::TForm2> ui_;
    zorbik::PetState& state_;
};
