// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <string>

// Marks a text of the rules for translation. The rules keep the text as it is, in Russian;
// lupdate reads the mark as Qt's QT_TRANSLATE_NOOP (its -tr-function-alias), and the text is
// translated, in the context given, where it reaches Qt (bridge/CoreText.h).
#define ZORBIK_TRANSLATE_NOOP(context, text) text

namespace zorbik {

// A box's sentence about the pet: words marked for translation in the context "Rules", with
// %1 where the pet's name goes, and the name. In Russian the words before %1, the name and
// the words after it are joined as they stand; a translation puts the name where it needs it.
struct Sentence {
    const char* words;
    std::string name;

    std::string text() const;
    // The whole text in the name's place, which no translation changes.
    static Sentence asItStands(const std::string& text) { return {"%1", text}; }
};

} // namespace zorbik
