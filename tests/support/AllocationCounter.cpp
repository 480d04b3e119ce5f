// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t count = 0;
}

// Out of line, so the compiler never pairs an inlined malloc with a delete expression.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++count;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zorbik::test {

std::size_t allocations() {
    return count;
}

} // namespace zorbik::test
