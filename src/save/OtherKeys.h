// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QString>
#include <QStringList>

namespace zorbik::save {

// What a save keeps of an export besides its own key: the comments between the header
// and the first key, and every other key from its key line up to the next, as read. Our
// key goes between `before` and `after`: where it first stood, or after the last deletion
// of it or of a key above it, or at the end. From a REGEDIT4 file their text values are
// spelt anew as version 5 holds them; any other line stays as it was.
struct OtherKeys {
    QString preamble = QStringLiteral("\r\n");
    // The comment lines inside our key, which a save writes right after its key line.
    QString ours;
    QStringList before;
    QStringList after;
    friend bool operator==(const OtherKeys&, const OtherKeys&) = default;
};

} // namespace zorbik::save
