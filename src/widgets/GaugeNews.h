// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QWidget>

#include <functional>

// The main window's client: the pet, its gauges and the clock, the pet's status at a glance.
// A screen reader takes it for the status bar it is, and leaves the bars' own changes to
// the news below. Asked to read the status bar, a reader says its words, worked out then,
// and each gauge under it; the captions above the gauges read as part of their gauge
// ("Вес 10%"), not a second time on their own.
class StatusPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setReading(std::function<QString()> reading) { reading_ = std::move(reading); }
    QString reading() const { return reading_ ? reading_() : QString(); }

private:
    std::function<QString()> reading_;
};

// What the gauges show, told to a screen reader as one short notice after each change:
// "Сытость 51%. Настроение 51%.", each gauge by its caption and its value as drawn. A
// screen reader says a progress bar's own changes without its name ("Progress bar 2. 51
// percent."), and not at all while it is not the focus, so the gauges' panel reads as a
// status bar, whose bars it leaves alone, and the news comes from here. Never on screen.
//
// Each notice appears on its own object and keeps its words until the ring comes round to
// it again. A reader that lags reads a notice's words when it gets to it, and takes a second
// notice from the same object for a repeat of the first, so one object rewritten in quick
// succession (a lesson, then an aging tick) would lose the first notice.
class GaugeNews : public QObject {
    Q_OBJECT
public:
    // The notices lie in window, hidden.
    explicit GaugeNews(QWidget* window);

    // How the status panel, its captions and the notices read; before the first of them is
    // made, as a screen reader that is already listening reads each control as it is made.
    static void installReading();

    // danger, if given, tells a value the player must act on (a red gauge): a gauge that
    // comes to one is said as a warning ("Внимание! Настроение 27%.").
    void watch(QProgressBar* gauge, std::function<bool(int)> danger = {});

    // A line for the next notice, after the gauges: what time alone has changed in the menus.
    void add(const QString& line);

    // No notice from now on: the game is over, whatever its timers still change.
    void fallSilent();

    // The words of the latest notice; empty before the first.
    QString latestWords() const;

    // The object the latest notice appeared on; null before the first change.
    QWidget* latest() const { return latest_; }

    // More notices than a reader lags behind by.
    static constexpr int kKept = 4;

private:
    void changed(QProgressBar* gauge);
    void tell();

    void schedule();

    struct Watched {
        QPointer<QProgressBar> gauge;
        std::function<bool(int)> danger;
        bool inDanger = false; // as last told
    };
    QWidget* const window_; // the parent: lives as long as the news
    QList<Watched> watched_;
    QList<QPointer<QProgressBar>> pending_;
    QStringList lines_;
    QList<QWidget*> notices_;
    int next_ = 0; // the notice the ring comes to next
    bool silent_ = false;
    QWidget* latest_ = nullptr;
};
