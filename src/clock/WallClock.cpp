// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "clock/WallClock.h"

#include <QDateTime>

#include <limits>
#include <utility>

namespace zorbik::clock {

// Walks the format one character at a time and flips quoted at each apostrophe, so a 't' inside
// quotes is kept. For example, "HH:mm:ss t" keeps "HH:mm:ss", then reaches the 't' and drops the
// blank before it, and the trim leaves "HH:mm:ss".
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
        // A blank goes back only when something is already kept and more format follows. So "t
        // HH:mm" gives "HH:mm" with no leading blank.
        if (!kept.isEmpty() && i + 1 < format.size())
            kept += u' ';
    }
    return kept.trimmed();
}

// For example, 250 ms into a second gives 1000 - 250 + 15 = 765. Exactly 1000 wraps to 0 and gives
// 1015.
std::uint32_t msUntilNextSecond(int msIntoSecond) {
    return static_cast<std::uint32_t>(1000 - msIntoSecond % 1000 + kLagMs);
}

LocalTime::LocalTime(QTimeZone zone) : zone_(std::move(zone)) {}

QTime LocalTime::now() {
    return at(QDateTime::currentMSecsSinceEpoch());
}

QTime LocalTime::at(qint64 utcMsecs) {
    // Both bounds start at 0, so the first call always reads the zone, because every value is
    // either below 0 or at least 0. A time before validFrom_ is read again too. An invalid zone
    // counts as UTC.
    if (utcMsecs < validFrom_ || utcMsecs >= validUntil_) {
        const QDateTime moment = QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::UTC);
        offsetMs_ = qint64(zone_.isValid() ? zone_.offsetFromUtc(moment) : 0) * 1000;
        validFrom_ = utcMsecs;
        validUntil_ = std::numeric_limits<qint64>::max();
        if (zone_.isValid() && zone_.hasTransitions()) {
            const QTimeZone::OffsetData next = zone_.nextTransition(moment);
            if (next.atUtc.isValid())
                validUntil_ = next.atUtc.toMSecsSinceEpoch();
        }
    }
    constexpr qint64 kDayMs = 24 * 3600 * 1000;
    const qint64 local = utcMsecs + offsetMs_;
    // Adding a day before the second modulo keeps a negative local time in range. For example,
    // -1000 ms gives 86 399 000, which is 23:59:59.
    return QTime::fromMSecsSinceStartOfDay(int((local % kDayMs + kDayMs) % kDayMs));
}

} // namespace zorbik::clock
