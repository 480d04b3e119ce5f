// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <cstddef>

namespace zorbik::test {

// How many times operator new has run in this program so far. Linking this in replaces the
// global operator new with a counting one; read it around the code that must not allocate.
std::size_t allocations();

} // namespace zorbik::test
