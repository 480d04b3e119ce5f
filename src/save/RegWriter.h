// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "save/OtherKeys.h"
#include "save/ValueTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zorbik::save {

// Whether a value name can stand in an export line (no control characters, no line
// breaks, no unpaired surrogates).
bool isWritableName(const QString& name);

// One key as a version 5 export in UTF-8, cut where each value from values[cutFrom] on
// begins: `head` is the header, the other keys before ours, our key line and the lines of
// the values before cutFrom; `values[i]` the line (or lines) of values[cutFrom + i]; and
// `tail` the other keys after ours.
struct RegExportText {
    QByteArray head;
    QList<QByteArray> values;
    QByteArray tail;
};

// A string that fits a quoted line is written "…" with \\ and \" escaped; any other
// string (line breaks, control characters, zeros inside) as hex(1), which registry editors
// read back as the same string. Every value name must pass isWritableName.
RegExportText writeRegExport(const QString& keyName, const QList<NamedValue>& values,
                             const OtherKeys& others = {}, qsizetype cutFrom = 0);

// The bytes writeRegExport() gives for these, without making them: those of everything but
// the values, and those each value's line (or lines) add.
qint64 regExportSize(const QString& keyName, const QList<NamedValue>& values,
                     const OtherKeys& others = {});
qint64 regFrameSize(const QString& keyName, const OtherKeys& others);
qint64 regLineSize(const NamedValue& value);

} // namespace zorbik::save
