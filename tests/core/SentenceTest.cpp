// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "core/Texts.h"

#include <gtest/gtest.h>

#include <string>

namespace zorbik {
namespace {

// A sentence's Russian is the words before %1, the name and the words after it, joined as
// they stand; the name is never read for a placeholder of its own.
TEST(Sentence, JoinsTheNameIntoItsWords) {
    struct Case {
        const char* words;
        std::string name;
        std::string text;
    };
    const Case cases[] = {
        {"%1 вырос", "Рекс", "Рекс вырос"},
        {"От лени %1 не смог устроиться на работу", "Рекс",
         "От лени Рекс не смог устроиться на работу"},
        {"%1 вырос", "", " вырос"},
        {"%1 вырос", "%1 и 100%", "%1 и 100% вырос"},
        {"%1", "Программист вырос", "Программист вырос"},
        {"без имени", "Рекс", "без имени"},
    };
    for (const Case& c : cases)
        EXPECT_EQ((Sentence{c.words, c.name}.text()), c.text) << c.words << " / " << c.name;
    EXPECT_EQ(Sentence::asItStands("Программист %1 вырос").text(), "Программист %1 вырос");
}

} // namespace
} // namespace zorbik
