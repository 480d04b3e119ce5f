// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/Dialogs.h"

#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"

#include <utility>

Dialogs::Dialogs(QWidget* parent, zorbik::PetState& pet, ApplySettings applySettings)
    : parent_(parent), pet_(pet), applySettings_(std::move(applySettings)) {}

Dialogs::~Dialogs() = default;

// Each accessor makes its dialog over parent_ on the first call only; every later call returns
// that same dialog.
TForm4& Dialogs::credits() {
    if (!credits_)
        credits_ = std::make_unique<TForm4>(parent_);
    return *credits_;
}

TAboutBox& Dialogs::about() {
    if (!about_)
        about_ = std::make_unique<TAboutBox>(parent_);
    return *about_;
}

TForm2& Dialogs::name() {
    if (!name_)
        name_ = std::make_unique<TForm2>(pet_, parent_);
    return *name_;
}

TForm5& Dialogs::settings() {
    if (!settings_) {
        settings_ = std::make_unique<TForm5>(parent_);
        // The connection is made once, with the dialog, so each close calls applySettings once,
        // however many times the dialog has been opened.
        QObject::connect(settings_.get(), &TForm5::closedWithSettings, parent_, applySettings_);
    }
    return *settings_;
}

// Calling this makes all four dialogs that do not yet exist.
std::array<QDialog*, 4> Dialogs::all() {
    return {&credits(), &about(), &name(), &settings()};
}

// Searches in the order credits, about, name, settings and returns the first match.
QDialog* Dialogs::find(const QString& objectName) {
    for (QDialog* dialog : all()) {
        if (dialog->objectName() == objectName)
            return dialog;
    }
    return nullptr;
}
