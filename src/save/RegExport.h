#pragma once

#include "save/RegValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <stdexcept>

namespace zorbik::save {

// A value of a key, its name spelt as the file spells it.
struct NamedValue {
    QString name;
    RegValue value;
    friend bool operator==(const NamedValue&, const NamedValue&) = default;
};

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

// The values of one key in a registry export, as a registry editor writes them:
// "Windows Registry Editor Version 5.00" in UTF-8 or in UTF-16LE with its byte order
// mark, or "REGEDIT4" in Windows-1251. Key names match without regard to case; other keys
// and comments are passed over; a value given twice keeps the later one and a deleted key
// or value is dropped, as an import would leave them. Throws RegExportError for anything
// else.
QList<NamedValue> readRegExport(QByteArrayView file, const QString& keyName);

// Whether a value name can stand in an export line (no control characters, no line
// breaks, no unpaired surrogates).
bool isWritableName(const QString& name);

// One key as a version 5 export in UTF-8, cut where each value begins: `head` is the
// header and the key line, `values[i]` the line (or lines) of values[i].
struct RegExportText {
    QByteArray head;
    QList<QByteArray> values;
};

// A string that fits a quoted line is written "…" with \\ and \" escaped; any other
// string (line breaks, control characters, zeros inside) as hex(1), which registry editors
// read back as the same string. Every value name must pass isWritableName.
RegExportText writeRegExport(const QString& keyName, const QList<NamedValue>& values);

} // namespace zorbik::save
