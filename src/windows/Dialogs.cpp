// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/Dialogs.h"

#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"

Dialogs::Dialogs(TForm1& main) : main_(main) {}

Dialogs::~Dialogs() = default;

TForm4& Dialogs::credits() {
    if (!credits_)
        credits_ = std::make_unique<TForm4>(&main_);
    return *credits_;
}

TAboutBox& Dialogs::about() {
    if (!about_)
        about_ = std::make_unique<TAboutBox>(&main_);
    return *about_;
}

TForm2& Dialogs::name() {
    if (!name_)
        name_ = std::make_unique<TForm2>(main_.state(), &main_);
    return *name_;
}

TForm5& Dialogs::settings() {
    if (!settings_) {
        settings_ = std::make_unique<TForm5>(&main_);
        QObject::connect(settings_.get(), &TForm5::closedWithSettings, &main_,
                         &TForm1::applySettings);
    }
    return *settings_;
}

std::array<QDialog*, 4> Dialogs::all() {
    return {&credits(), &about(), &name(), &settings()};
}

QDialog* Dialogs::find(const QString& objectName) {
    for (QDialog* dialog : all()) {
        if (dialog->objectName() == objectName)
            return dialog;
    }
    return nullptr;
}
