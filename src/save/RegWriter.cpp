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
    cutFrom = std::clamp<qsizetype>(cutFrom, 0, values.size());
    RegExportText out;
    QString head = detail::kVersion5 + QStringLiteral("\r\n") + others.preamble;
    for (const QString& key : others.before)
        head += key;
    head += u'[' + keyName + QStringLiteral("]\r\n");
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
        line.clear();
        detail::appendValueLine(line, values[i]);
        line += QStringLiteral("\r\n");
        out.values.append(line.toUtf8());
    }
    if (!others.after.isEmpty()) {
        QString tail = QStringLiteral("\r\n");
        for (const QString& key : others.after)
            tail += key;
        out.tail = tail.toUtf8();
    }
    return out;
}

} // namespace zorbik::save
