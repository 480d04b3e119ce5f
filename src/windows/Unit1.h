// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "clock/GameTimer.h"
#include "clock/WallClock.h"
#include "core/Host.h"
#include "core/PetState.h"
#include "core/Rules.h"
#include "windows/PetAnimation.h"

#include <QMainWindow>
#include <QString>
#include <QTime>

#include <array>
#include <memory>
#include <random>

namespace Ui {
class TForm1;
}
class BarGauge;
class Dialogs;
class GaugeNews;
class OutOfSight;
class QAction;
class QMenu;
class WindowSight;
struct DisplaySettings;

// The timers the window runs itself, by their members' names; the rules' are GameTimerId.
enum class WindowTimerId { Timer1, Timer2, Timer3, Timer7, Timer9 };

// The main window: gauges, menu, clock and pet picture. It owns the pet and hosts the rules;
// every decision about the game is the rules' own. It is their host privately, so a box or
// the end opens only when the rules ask, behind their game-over guard.
class TForm1 : public QMainWindow, private zorbik::Host, private zorbik::PetStateObserver {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The four dialogs, each made when first opened.
    Dialogs& dialogs() { return *dialogs_; }

    zorbik::PetState& state() { return state_; }
    zorbik::Rules& rules() { return rules_; }
    PetAnimation& animation() { return *animation_; }
    BarGauge* gauge(zorbik::StatId id) const { return gauges_[zorbik::index(id)]; }
    QAction* action(const char* objectName) const;
    QMenu* menu(const char* objectName) const;

    // Where "Сохранить" and "Загрузить" keep the game; tests point it elsewhere.
    void setSlotPath(const QString& path) { slotPath_ = path; }
    const QString& slotPath() const { return slotPath_; }

    bool gameOver() const { return rules_.gameOver(); }
    // Whether a menu command may start now: no box or dialog open, the game not over.
    bool acceptsCommands() const;

    // The settings dialog's close, in its fixed order.
    void applySettings(const DisplaySettings& settings);

    // The timers, to look at: the rules' are run by the rules alone, the window's own by the
    // window alone.
    const GameTimer& gameTimer(zorbik::GameTimerId id) const;
    const GameTimer& windowTimer(WindowTimerId id) const;
    // The tests' way to a tick without waiting for it: it arrives now, through the same
    // wiring as one that comes on time.
    void tickNow(zorbik::GameTimerId id);
    void tickNow(WindowTimerId id);

signals:
    // A vital gauge has just turned red while the player was in another window.
    void callsPlayer();

public slots:
    void N32Click(); // name dialog
    void N34Click(); // save
    void N37Click(); // load
    void N43Click(); // settings
    void N41Click(); // "Закончить"
    void N39Click(); // exit
    void N24Click(); // about box
    void N42Click(); // credits
    void Timer7Timer();
    void Timer9Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The host of the rules.
    void video(std::string_view name) override;
    void endGame(const zorbik::Sentence& sentence) override;
    void showMessage(const zorbik::Sentence& sentence) override;
    void quit() override;
    int random(int bound) override;
    zorbik::Timer& timer(zorbik::GameTimerId id) override;

    // The steps of making the window, in the order they run.
    void setUpFonts();
    void setUpFrame();
    void setUpHintsAndSpeech();
    void bindGauges();
    void nameSeparators();
    void hangMenusFromWindow();
    void bindLockableItems();
    void wireTimers();
    void wireCommands();
    void setUpClock();

    // A timer of the rules, with the period and state the game starts it in.
    static GameTimer ruled(zorbik::GameTimerId id) {
        return GameTimer(zorbik::info(id).period, zorbik::info(id).enabledAtStart);
    }
    void FormCreate();
    void enterMenuBar();
    void statChanged(zorbik::StatId id, int value) override;
    void enabledChanged(zorbik::ItemId id, bool enabled) override;
    void tellOpened(zorbik::ItemId id);
    template <typename Command> void onChosen(const char* objectName, Command&& command);
    // Timer9 sleeps while every warning colour is already right.
    void quietWarningColoursUnlessDue();
    // Tells outOfSight_ what can be seen now.
    void followSight();
    // What a screen reader reads for the status bar, worked out when it asks.
    QString statusText() const;
    // The clock's text for a time: what the label shows and what a screen reader hears.
    QString clockText(QTime time) const;
    void fitClockOnce();
    bool confirm(const QString& caption, const QString& question);
    // Opens a dialog, made the first time; once the game is over none opens or is made.
    template <typename Dialog> void open(Dialog& (Dialogs::*dialog)());

    GameTimer Timer1{300, false};
    GameTimer Timer2{500, true};
    GameTimer Timer3{10000, true};
    GameTimer Timer4 = ruled(zorbik::GameTimerId::Timer4);
    GameTimer Timer5 = ruled(zorbik::GameTimerId::Timer5);
    GameTimer Timer6 = ruled(zorbik::GameTimerId::Timer6);
    // Re-armed for each new second; asleep while the clock cannot be seen.
    GameTimer Timer7{100, true};
    GameTimer Timer8 = ruled(zorbik::GameTimerId::Timer8);
    GameTimer Timer9{1000, true};

    std::unique_ptr<Ui::TForm1> ui_;
    zorbik::PetState state_;
    zorbik::Rules rules_{state_, *this};
    std::unique_ptr<PetAnimation> animation_;
    std::array<BarGauge*, zorbik::kStatCount> gauges_{};
    GaugeNews* news_ = nullptr;
    // What shows a lockable item: its entry, and for a submenu the menu widget too.
    struct ItemView {
        QAction* entry = nullptr;
        QMenu* submenu = nullptr;
    };
    std::array<ItemView, zorbik::kItemCount> items_{};
    std::mt19937 random_;
    QString timeFormat_;
    zorbik::clock::LocalTime localTime_;
    QString slotPath_;
    bool shownOnce_ = false;
    bool loading_ = false;
    bool usingSlot_ = false; // a save or a load is under way, and may be waiting its turn

    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<OutOfSight> outOfSight_;
    WindowSight* sight_ = nullptr; // once the window is first shown
};
