// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QString>
#include <QTime>
#include <QTimeZone>

#include <cstdint>

// The clock label's two sums: what to show, and when the next second begins.
namespace zorbik::clock {

// A long time format without its time zone, which Linux locales append and which would run
// into the gauges. Quoted text is kept as it is.
QString withoutTimeZone(const QString& format);

// How long to wait, once msIntoSecond of the current second have passed, for the label to
// show the next second: a little after it begins, so the time read then is surely the new one.
std::uint32_t msUntilNextSecond(int msIntoSecond);

inline constexpr int kLagMs = 15;

// The local time of day from the UTC clock and a zone read once. Asking the C library for the
// local time looks at /etc/localtime again each time; this asks the zone only when its offset
// from UTC changes (a move to or from summer time), so the clock stays right across one.
class LocalTime {
public:
    explicit LocalTime(QTimeZone zone = QTimeZone::systemTimeZone());

    QTime now();
    QTime at(qint64 utcMsecs);

private:
    QTimeZone zone_;
    qint64 offsetMs_ = 0;
    // The offset holds from validFrom_ until just before validUntil_ (UTC milliseconds).
    qint64 validFrom_ = 0;
    qint64 validUntil_ = 0;
};

} // namespace zorbik::clock
