// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QWidget>

// The main window's client: the pet, its gauges and the clock, the pet's status at a glance.
// A screen reader takes it for the status bar it is, and leaves the bars' own changes to
// the news below.
class StatusPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// What the gauges show, told to a screen reader as one short notice after each change:
// "Сытость 51%. Настроение 51%.", each gauge by its caption and its value as drawn. A
// screen reader says a progress bar's own changes without its name ("Progress bar 2. 51
// percent."), and not at all while it is not the focus, so the gauges' panel reads as a
// status bar, whose bars it leaves alone, and the news comes from here. Never on screen.
class GaugeNews : public QWidget {
    Q_OBJECT
public:
    explicit GaugeNews(QWidget* window);

    void watch(QProgressBar* gauge);

    // The latest notice; empty before the first change.
    QString text() const { return text_; }

private:
    void changed(QProgressBar* gauge);
    void tell();

    QList<QPointer<QProgressBar>> pending_;
    QString text_;
};
