// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "WallClock.h"

namespace zorbik::clock {

QString withoutTimeZone(const QString& format) {
    QString kept;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't') {
            kept += c;
            continue;
        }
        // A run of 't' and the blanks round it go; one blank stays if text follows on both sides.
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        while (i + 1 < format.size() && (format[i + 1] == u't' || format[i + 1].isSpace()))
            ++i;
        if (!kept.isEmpty() && i + 1 < format.size())
            kept += u' ';
    }
    return kept.trimmed();
}

std::uint32_t msUntilNextSecond(int msIntoSecond) {
    return static_cast<std::uint32_t>(1000 - msIntoSecond % 1000 + kLagMs);
}

} // namespace zorbik::clock
