// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The game's file slot in a folder whose state the bytes choose, checked as
// FileSlotChecks.h says.
#include "FileSlotChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const char* failure = zorbik::save::checks::checkFileSlot(bytes)) {
        std::fprintf(stderr, "%s\n", failure);
        std::abort();
    }
    return 0;
}
