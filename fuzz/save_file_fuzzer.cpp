// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// Arbitrary bytes as the save file, checked as SaveFileChecks.h says.
#include "SaveFileChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const char* failure = zorbik::save::checks::checkAll(bytes)) {
        std::fprintf(stderr, "%s\n", failure);
        std::abort();
    }
    return 0;
}
