// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "core/Texts.h"

#include <string_view>

namespace zorbik {

// Only the first "%1" is replaced; for example "Hi %1!" with name "Bob" gives "Hi Bob!". Without
// "%1" the name is dropped.
std::string Sentence::text() const {
    const std::string_view all(words);
    const std::size_t at = all.find("%1");
    if (at == std::string_view::npos)
        return std::string(all);
    std::string joined(all.substr(0, at));
    joined += name;
    joined += all.substr(at + 2);
    return joined;
}

} // namespace zorbik
