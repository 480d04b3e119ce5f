// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <cstddef>
#include <functional>

namespace zorbik {

// Whether each row stands at its id's index, as looking a row up by id takes it to.
template <class Table, class IdOfRow>
constexpr bool inIdOrder(const Table& table, IdOfRow idOfRow) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (index(std::invoke(idOfRow, table[i])) != i)
            return false;
    }
    return true;
}

} // namespace zorbik
