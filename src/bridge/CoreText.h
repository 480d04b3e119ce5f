// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QString>
#include <string>

namespace zorbik::bridge {

// Text between the core, which keeps it in UTF-8, and Qt. Qt's own conversions from UTF-8
// drop a leading U+FEFF as a byte order mark; the pet's name keeps every character it has,
// in a box as in the save.
QString toQString(const std::string& text);
std::string toCoreText(const QString& text);

// A text the core marked for translation (core/Texts.h), in the game's language.
QString translated(const char* context, const char* text);

} // namespace zorbik::bridge
