// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

#include <functional>

// A card of short lines (the about box) that a screen reader reads as one text, every line
// in its place from top to bottom. Read one by one, lines of fewer than three words
// ("Версия 1.4", a web address) are taken for stray captions and left out of a dialog's
// reading.
class TextCard : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

    // The labels' texts, top to bottom.
    QString text() const;
};

// A label whose spoken text is worked out when the reader asks (the clock reads the time
// then, whether or not the label has been redrawn since).
class ReadingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setReading(std::function<QString()> reading) { reading_ = std::move(reading); }
    QString reading() const { return reading_ ? reading_() : text(); }

private:
    std::function<QString()> reading_;
};

namespace zorbik::ui {

// Lets the screen reader read the two above; once per program, before their first reading.
void installReadAloud();

} // namespace zorbik::ui
