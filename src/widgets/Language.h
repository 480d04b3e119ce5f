// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QString>
#include <QStringList>

namespace zorbik::ui {

// The game's own language, that of its texts as written.
inline constexpr char kSourceLanguage[] = "ru";

// The language the game speaks to a player whose languages are `wanted`, most wanted first
// (tags as "en-GB", "en_GB.UTF-8", "de"): the first that the game speaks, its own or one of
// `translated`, and its own when none is. A tag with a country falls back to its language.
QString chooseLanguage(const QStringList& wanted, const QStringList& translated);

// The languages the game has translations for, besides its own, as the build embeds them.
QStringList translatedLanguages();

// Chooses the language from the player's languages as Qt reads them (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) and installs its translation and Qt's own for it. Once, before any
// window is made; returns the language chosen.
QString speakPlayersLanguage();

} // namespace zorbik::ui
