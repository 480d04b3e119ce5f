// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "Dialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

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
