// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "save/OtherKeys.h"
#include "save/RegValue.h"
#include "save/ValueTable.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <stdexcept>

namespace zorbik::save {

// What is wrong with an export, and on which line (0 when no line is to blame).
class RegExportError : public std::runtime_error {
public:
    RegExportError(int line, const QString& reason);
    int line() const { return line_; }
    const QString& reason() const { return reason_; }

private:
    int line_;
    QString reason_;
};

struct RegExportFile {
    ValueTable values; // of our key
    OtherKeys others;
};

// The values of one key in a registry export, as a registry editor writes them:
// "Windows Registry Editor Version 5.00" in UTF-8 or in UTF-16LE with its byte order
// mark, or "REGEDIT4" in Windows-1251. Key names match without regard to case; other keys
// and comments are kept aside, unjudged; a value given twice keeps the later one and a
// deleted key or value is dropped, as an import would leave them. A value on a last line
// without its line break that looks cut short (a dword of fewer than 8 digits, a hex byte
// of one) is damage. Throws RegExportError for anything else.
RegExportFile readRegExportFile(QByteArrayView file, const QString& keyName);
QList<NamedValue> readRegExport(QByteArrayView file, const QString& keyName);

} // namespace zorbik::save
