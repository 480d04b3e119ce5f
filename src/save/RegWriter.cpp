// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/RegWriter.h"

#include "save/RegText.h"

#include <algorithm>

namespace zorbik::save {

bool isWritableName(const QString& name) {
    return detail::isPlainText(name);
}

RegExportText writeRegExport(const QString& keyName, const QList<NamedValue>& values,
                             const OtherKeys& others, qsizetype cutFrom) {
    // Clamping keeps every index below in range: with 5 values, a cutFrom of 7 puts all 5 lines in
    // head and leaves out.values empty, and a negative one puts none in head.
    cutFrom = std::clamp<qsizetype>(cutFrom, 0, values.size());
    RegExportText out;
    QString head = detail::kVersion5 + QStringLiteral("\r\n") + others.preamble;
    for (const QString& key : others.before)
        head += key;
    head += u'[' + keyName + QStringLiteral("]\r\n") + others.ours;
    qsizetype room = head.size();
    for (qsizetype i = 0; i < cutFrom; ++i)
        room += values[i].name.size() + 3 * values[i].value.data.size() + 24;
    head.reserve(room);
    for (qsizetype i = 0; i < cutFrom; ++i) {
        detail::appendValueLine(head, values[i]);
        head += QStringLiteral("\r\n");
    }
    out.head = head.toUtf8();
    out.values.reserve(values.size() - cutFrom);
    QString line;
    for (qsizetype i = cutFrom; i < values.size(); ++i) {
        // Reusing one buffer keeps its capacity from line to line.
        line.clear();
        detail::appendValueLine(line, values[i]);
        line += QStringLiteral("\r\n");
        out.values.append(line.toUtf8());
    }
    // With no keys after ours there is no tail, not even its leading blank line; regFrameSize
    // counts those 2 bytes only in the same case.
    if (!others.after.isEmpty()) {
        QString tail = QStringLiteral("\r\n");
        for (const QString& key : others.after)
            tail += key;
        out.tail = tail.toUtf8();
    }
    return out;
}

namespace {

// As QString::toUtf8() spells it: an unpaired surrogate becomes a '?'.
qint64 utf8Size(QStringView text) {
    qint64 size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Counts per UTF-16 unit: U+00E9 adds 2, a valid surrogate pair adds 4 and skips its low
        // half, and a lone surrogate adds 1.
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            size += 1;
        else if (c < 0x800)
            size += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                 QChar::isLowSurrogate(text[i + 1].unicode())) {
            size += 4;
            ++i;
        } else
            size += QChar::isSurrogate(c) ? 1 : 3;
    }
    return size;
}

} // namespace

qint64 regFrameSize(const QString& keyName, const OtherKeys& others) {
    // The 2 and 4 are the CRLF after the version line and the brackets plus CRLF of the key line,
    // matching what writeRegExport builds.
    qint64 size = utf8Size(detail::kVersion5) + 2 + utf8Size(others.preamble) + utf8Size(keyName) +
                  4 + utf8Size(others.ours);
    for (const QString& key : others.before)
        size += utf8Size(key);
    if (!others.after.isEmpty()) {
        size += 2;
        for (const QString& key : others.after)
            size += utf8Size(key);
    }
    return size;
}

qint64 regLineSize(const NamedValue& value) {
    QString line;
    detail::appendValueLine(line, value);
    // The 2 is the CRLF writeRegExport appends after each value.
    return utf8Size(line) + 2;
}

qint64 regExportSize(const QString& keyName, const QList<NamedValue>& values,
                     const OtherKeys& others) {
    // The total does not depend on cutFrom, which only moves lines between head and values.
    qint64 size = regFrameSize(keyName, others);
    for (const NamedValue& value : values)
        size += regLineSize(value);
    return size;
}

} // namespace zorbik::save
