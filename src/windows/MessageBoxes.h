// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QString>

class QWidget;

// The game's message boxes. Captions, buttons and icons are fixed here so every box speaks
// Russian whatever the system language.
namespace zorbik::ui {

inline const QString kAppTitle = QStringLiteral("Zorbik");

// Plain OK box; Enter and Esc press OK. Returns when it is closed.
void showMessage(QWidget* parent, const QString& text);

// Yes/No box ("Да"/"Нет"), Yes the default, no icon. True on Yes.
bool askYesNo(QWidget* parent, const QString& caption, const QString& text);

// Error box of a failed handler: stop icon, the game's title; under the message, the
// system's reason for the failure, when there is one.
void showError(QWidget* parent, const QString& message, const QString& reason = {});

// A full stop is added unless the message is empty or already ends in a character that
// sorts at or below '.' (a quote mark, a space, a full stop itself).
QString withFullStop(const QString& message);

} // namespace zorbik::ui
