// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "windows/Dialogs.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"

#include <QDialog>
#include <QString>

namespace zorbik::test {

// The five windows as the program wires them, every dialog made already.
struct GameWindows {
    TForm1 form;
    TForm4& credits = form.dialogs().credits();
    TAboutBox& about = form.dialogs().about();
    TForm2& name = form.dialogs().name();
    TForm5& settings = form.dialogs().settings();

    GameWindows() = default;
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    QDialog* dialog(const QString& objectName) { return form.dialogs().find(objectName); }
};

} // namespace zorbik::test
