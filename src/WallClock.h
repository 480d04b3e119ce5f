// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QString>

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

} // namespace zorbik::clock
