// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The main window as laid out: menu tree, gauges, clock, warning colours, the exit question.
#include "InDialog.h"
#include "clock/WallClock.h"
#include "core/GameTimers.h"
#include "support/ui/ModalBoxes.h"
#include "support/ui/WindowTestMain.h"
#include "widgets/BarGauge.h"
#include "widgets/GameLook.h"
#include "windows/Dialogs.h"
#include "windows/MessageBoxes.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>
#include <QtTest>

#include <array>
#include <cstdint>

using namespace zorbik;
using zorbik::test::buttonTexts;
using zorbik::test::buttonWithText;
using zorbik::test::whenModal;

namespace {

struct MenuRow {
    int depth;
    const char* name;
    const char* caption;
    bool enabled;
};

// The whole menu tree in display order; "-" is a separator.
const MenuRow kMenuTree[] = {
    {0, "N25", "&Файл", true},
    {1, "N32", "&Имя хакера", true},
    {1, "N34", "&Сохранить", true},
    {1, "N37", "&Загрузить", true},
    {1, "N43", "&Настройки ...", true},
    {1, "N40", "-", true},
    {1, "N41", "За&кончить", true},
    {1, "N38", "-", true},
    {1, "N39", "&Выход", true},
    {0, "N2", "&Кушать", true},
    {1, "N3", "&Есть", true},
    {2, "N5", "&Курица", true},
    {2, "N6", "&Салат", true},
    {2, "N7", "&Мороженное", true},
    {1, "N4", "&Пить", true},
    {2, "N8", "&Сок", true},
    {2, "N9", "&Чай", true},
    {0, "N10", "&Лечить", true},
    {1, "N11", "&Дома", true},
    {1, "N12", "&У доктора", true},
    {0, "N13", "&Обучать", true},
    {1, "N14", "&Основные знания", true},
    {2, "N15", "&Читать", true},
    {2, "N16", "&Писать", false},
    {1, "N17", "&Знания по ПК", false},
    {2, "N18", "&ОС", true},
    {3, "DOS1", "&DOS", true},
    {3, "Windows1", "&Windows", false},
    {2, "N19", "&Программирование", false},
    {3, "Basic1", "&Basic", true},
    {3, "C1", "&C++", true},
    {3, "Delphi1", "&Delphi", true},
    {3, "Assembler1", "&Assembler", true},
    {2, "N20", "&Взлом", false},
    {3, "N21", "&Паролей", true},
    {3, "N22", "&Сетей", true},
    {3, "N23", "&Банковских систем", true},
    {3, "Internet1", "&Internet", true},
    {0, "N26", "&Развлечения", true},
    {1, "N27", "&Смотреть ТВ", true},
    {2, "N28", "&Чемпионат F1", true},
    {2, "N29", "&Поле чудес", true},
    {2, "N30", "Передача \"&Компьютер\"", true},
    {2, "N31", "&Боевик", true},
    {1, "N33", "&Гулять", true},
    {1, "QuakeII1", "&Играть в Quake II", true},
    {0, "N35", "&Наказать", true},
    {1, "N36", "&Запереть в темном сарае", true},
    {0, "N1", "&?", true},
    {1, "N24", "&О программе", true},
    {1, "N42", "&Авторы", true},
};

QString describe(int depth, const QString& name, const QString& caption, bool enabled) {
    return QStringLiteral("%1%2 \"%3\" %4")
        .arg(QString(depth * 2, u' '), name, caption, enabled ? "on" : "off");
}

void walk(const QList<QAction*>& actions, int depth, QStringList& out) {
    for (QAction* action : actions) {
        QMenu* sub = action->menu();
        const QString name = sub ? sub->objectName() : action->objectName();
        const QString caption = action->isSeparator() ? QStringLiteral("-") : action->text();
        out << describe(depth, name, caption, action->isEnabled());
        if (sub)
            walk(sub->actions(), depth + 1, out);
    }
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Every caption, name, nesting level and starting flag of the menu, against one table.
    void menuTreeMatchesTable() {
        TForm1 form;
        QStringList expected;
        for (const MenuRow& row : kMenuTree)
            expected << describe(row.depth, QString::fromUtf8(row.name),
                                 QString::fromUtf8(row.caption), row.enabled);
        QStringList actual;
        walk(form.menuBar()->actions(), 0, actual);
        QCOMPARE(actual, expected);
        // No shortcuts; in each menu, and on the bar, every item has a letter of its own.
        for (QAction* action : form.findChildren<QAction*>())
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
        QList<QList<QAction*>> menus{form.menuBar()->actions()};
        for (QMenu* menu : form.findChildren<QMenu*>())
            menus.append(menu->actions());
        for (const QList<QAction*>& items : std::as_const(menus)) {
            QSet<int> letters;
            for (const QAction* item : items) {
                if (item->isSeparator())
                    continue;
                const QKeySequence letter = QKeySequence::mnemonic(item->text());
                QVERIFY2(!letter.isEmpty(), qPrintable(item->text()));
                const int key = letter[0].key();
                QVERIFY2(!letters.contains(key), qPrintable(item->text()));
                letters.insert(key);
            }
        }
    }

    // The menu follows the pet's availability flags both ways.
    void menuFollowsAvailability() {
        TForm1 form;
        form.state().setEnabled(ItemId::N17, true);
        QVERIFY(form.menu("N17")->menuAction()->isEnabled());
        form.state().setEnabled(ItemId::N13, false);
        QVERIFY(!form.menu("N13")->menuAction()->isEnabled());
        form.state().setEnabled(ItemId::N30, false);
        QVERIFY(!form.action("N30")->isEnabled());
    }

    // Caption, fixed client size, no maximise box, gauges at their places and start values.
    void layoutAndStartValues() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Zorbik"));
        QCOMPARE(form.centralWidget()->size(), QSize(358, 144));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);

        struct Place {
            StatId id;
            const char* label;
            QPoint at;
            int value;
        };
        const Place places[] = {
            {StatId::ves, "Label1", {112, 16}, 10},   {StatId::hungry, "Label2", {112, 48}, 50},
            {StatId::know, "Label3", {112, 80}, 0},   {StatId::health, "Label4", {112, 112}, 90},
            {StatId::len, "Label5", {224, 16}, 30},   {StatId::nastr, "Label6", {224, 48}, 50},
            {StatId::kind, "Label7", {224, 80}, 100}, {StatId::age, "Label8", {224, 112}, 0},
        };
        for (const Place& place : places) {
            BarGauge* gauge = form.gauge(place.id);
            QCOMPARE(gauge->objectName(), QString::fromUtf8(info(place.id).objectName));
            QCOMPARE(gauge->geometry(), QRect(place.at, QSize(100, 16)));
            QCOMPARE(gauge->value(), place.value);
            QCOMPARE(gauge->text(), QStringLiteral("%1%").arg(place.value));
            QCOMPARE(gauge->toolTip(), QString::fromUtf8(info(place.id).hint));
            auto* label = form.findChild<QLabel*>(QString::fromUtf8(place.label));
            QCOMPARE(label->text(), QString::fromUtf8(info(place.id).caption));
            QCOMPARE(label->pos(), place.at - QPoint(0, 16));
        }
        auto* picture = form.findChild<QWidget*>(QStringLiteral("Image2"));
        QCOMPARE(picture->geometry(), QRect(6, 8, 100, 100));
        QCOMPARE(picture->toolTip(), QStringLiteral("Это ваш питомец"));
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("Image1"))->isVisible());
    }

    // The clock shows hours:minutes:seconds with no time zone after it, and keeps ticking.
    void clockTicksWithoutTimeZone() {
        TForm1 form;
        const GameTimer& timer7 = form.windowTimer(WindowTimerId::Timer7);
        auto* clock = form.findChild<QLabel*>(QStringLiteral("Label9"));
        QCOMPARE(clock->text(), QString());
        QCOMPARE(clock->pos(), QPoint(32, 120));
        QCOMPARE(clock->toolTip(), QStringLiteral("Время по часам компьютера"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Re-armed for just after the next second begins, instead of polling.
        QVERIFY(timer7.isArmed());
        QVERIFY(timer7.period() >= 15 && timer7.period() <= 1015);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2}( [AP]M)?$"))
                     .match(clock->text())
                     .hasMatch(),
                 qPrintable(clock->text()));
        QCOMPARE(clock->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // The clock keeps one size whatever the time: every hour and the widest minutes and
    // seconds fit in it, so a new second never lays the window out again.
    void clockFitsEveryTime() {
        TForm1 form;
        auto* clock = form.findChild<QLabel*>(QStringLiteral("Label9"));
        const QSize size = clock->size();
        QCOMPARE(clock->minimumSize(), size);
        QCOMPARE(clock->maximumSize(), size);
        const QString format =
            zorbik::clock::withoutTimeZone(QLocale().timeFormat(QLocale::LongFormat));
        const QFontMetrics metrics(clock->font());
        for (int hour = 0; hour < 24; ++hour) {
            for (int minute = 0; minute < 60; minute += 1) {
                const QString text = QLocale().toString(QTime(hour, minute, minute), format);
                if (metrics.horizontalAdvance(text) > clock->contentsRect().width())
                    QFAIL(qPrintable(text));
            }
        }
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!clock->text().isEmpty());
        QCOMPARE(clock->size(), size);
    }

    // On a dark desktop the captions are light, and so is the clock, under the desktop's
    // window colour and under the one the settings give.
    void clockReadsLikeTheCaptionsOnADarkDesktop() {
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QPalette dark = before;
        dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xea, 0xe8));
        QApplication::setPalette(dark);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* clock = form.findChild<QLabel*>(QStringLiteral("Label9"));
        auto* caption = form.findChild<QLabel*>(QStringLiteral("Label1"));
        // The lightest pixel the clock paints is the captions' text colour.
        const auto lightest = [&] {
            const QImage image = clock->grab().toImage();
            int best = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    best = std::max(best, qGray(image.pixel(x, y)));
            return best;
        };
        for (const QColor window : {QColor(), QColor(191, 191, 191)}) {
            if (window.isValid())
                form.applySettings(DisplaySettings{window, true, true, false});
            const QColor text = caption->palette().color(QPalette::WindowText);
            QCOMPARE(text, QColor(0xee, 0xea, 0xe8));
            QCOMPARE(clock->palette().color(QPalette::WindowText), text);
            QVERIFY2(lightest() >= qGray(text.rgb()) - 8, qPrintable(QString::number(lightest())));
        }
    }

    // Nothing wakes for a clock or a blink nobody can see: minimised, both sleep; hidden,
    // the clock does. Back in sight, the clock shows the time of that moment at once and the
    // blink goes on at its old phase.
    void clockAndBlinkSleepOutOfSight() {
        TForm1 form;
        const GameTimer& timer3 = form.windowTimer(WindowTimerId::Timer3);
        const GameTimer& timer7 = form.windowTimer(WindowTimerId::Timer7);
        auto* clock = form.findChild<QLabel*>(QStringLiteral("Label9"));
        QVERIFY(timer7.isQuiet()); // not yet shown
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!timer7.isQuiet());
        QVERIFY(!timer3.isQuiet());

        form.setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(timer7.isQuiet());
        QVERIFY(!timer7.isArmed());
        QVERIFY(timer3.isQuiet());
        QVERIFY(timer3.isEnabled());
        clock->setText(QStringLiteral("stale"));
        const QString format =
            zorbik::clock::withoutTimeZone(QLocale().timeFormat(QLocale::LongFormat));
        const QString before = QLocale().toString(QTime::currentTime(), format);
        form.setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!timer7.isQuiet());
        const QString after = QLocale().toString(QTime::currentTime(), format);
        QVERIFY(timer7.isArmed());
        QVERIFY(timer3.isArmed());
        QVERIFY2(clock->text() == before || clock->text() == after, qPrintable(clock->text()));

        clock->hide(); // as the settings switch it off
        form.applySettings(
            DisplaySettings{form.palette().color(QPalette::Button), true, false, false});
        QVERIFY(timer7.isQuiet());
        QVERIFY(!timer3.isQuiet());
        clock->setText(QStringLiteral("stale"));
        form.applySettings(
            DisplaySettings{form.palette().color(QPalette::Button), true, true, false});
        QVERIFY(!timer7.isQuiet());
        QVERIFY(clock->text() != QStringLiteral("stale"));

        form.hide();
        QVERIFY(timer7.isQuiet());
        QVERIFY(timer3.isQuiet());
    }

    // Out of sight the rules' timers run on as they were: the pet ages minimised or hidden
    // as it does in view.
    void gameTimersRunOutOfSight() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        struct Seen {
            bool enabled, quiet, armed;
            std::uint32_t period;
            bool operator==(const Seen&) const = default;
        };
        const auto seen = [&](GameTimerId id) {
            const GameTimer& timer = form.gameTimer(id);
            return Seen{timer.isEnabled(), timer.isQuiet(), timer.isArmed(), timer.period()};
        };
        std::array<Seen, kGameTimerCount> inView{};
        for (const GameTimerInfo& timer : kGameTimers)
            inView[index(timer.id)] = seen(timer.id); // the outcome check is the rules' to quiet
        QVERIFY(inView[index(GameTimerId::Timer4)].armed);
        const GameTimer& blink = form.windowTimer(WindowTimerId::Timer7);
        const auto unchanged = [&](const char* how) {
            for (const GameTimerInfo& timer : kGameTimers)
                QVERIFY2(seen(timer.id) == inView[index(timer.id)],
                         qPrintable(QStringLiteral("%1 %2").arg(index(timer.id)).arg(how)));
        };
        form.setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(blink.isQuiet());
        unchanged("minimised");
        form.setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!blink.isQuiet());
        unchanged("back in view");
        form.hide();
        QVERIFY(blink.isQuiet());
        unchanged("hidden");
    }

    // Each dialog is made when it is first opened, not before, and the same one comes back
    // every time after: its controls and place are kept between openings.
    void dialogsMadeWhenFirstOpened() {
        TForm1 form;
        QVERIFY(form.findChildren<QDialog*>().isEmpty());
        QDialog* about = nullptr;
        for (int opening = 0; opening < 2; ++opening) {
            zorbik::test::inDialog([&](QDialog* modal) {
                QVERIFY(!about || modal == about);
                about = modal;
                modal->accept();
            });
            form.N24Click();
        }
        QCOMPARE(about, &form.dialogs().about());
        QCOMPARE(form.findChildren<QDialog*>(), QList<QDialog*>{about});
        QDialog* credits = &form.dialogs().credits();
        QCOMPARE(credits, form.findChild<QDialog*>(QStringLiteral("Form4")));
        QCOMPARE(form.findChildren<QDialog*>().size(), 2);
    }

    // The three vital gauges turn red below 30 and blue from 30; the others stay blue.
    void warningColours_data() {
        QTest::addColumn<int>("stat");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("red");
        for (StatId id : {StatId::hungry, StatId::health, StatId::nastr}) {
            const char* name = info(id).objectName;
            QTest::addRow("%s 29", name) << int(id) << 29 << true;
            QTest::addRow("%s 30", name) << int(id) << 30 << false;
            QTest::addRow("%s 0", name) << int(id) << 0 << true;
        }
        for (StatId id : {StatId::ves, StatId::know, StatId::len, StatId::kind, StatId::age})
            QTest::addRow("%s 0", info(id).objectName) << int(id) << 0 << false;
    }
    void warningColours() {
        QFETCH(int, stat);
        QFETCH(int, value);
        QFETCH(bool, red);
        TForm1 form;
        const GameTimer& timer9 = form.windowTimer(WindowTimerId::Timer9);
        const auto id = static_cast<StatId>(stat);
        // Timer9 sleeps while the colours are right and wakes when one is due to change.
        QVERIFY(timer9.isEnabled());
        QVERIFY(!timer9.isArmed());
        form.state().set(id, value);
        QCOMPARE(timer9.isArmed(), red);
        form.Timer9Timer();
        QCOMPARE(form.gauge(id)->fillColor(), red ? BarGauge::kRed : BarGauge::kBlue);
        QVERIFY(!timer9.isArmed());
        form.state().set(id, 30);
        QCOMPARE(timer9.isArmed(), red);
        form.Timer9Timer();
        QCOMPARE(form.gauge(id)->fillColor(), BarGauge::kBlue);
        QVERIFY(!timer9.isArmed());
    }

    // A gauge turning red while the player is in another window calls the player once per
    // crossing; not while the game's window is active, and not while it stays red.
    void redGaugeCallsAbsentPlayer() {
        TForm1 form;
        form.show();
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(!form.isActiveWindow());
        QSignalSpy calls(&form, &TForm1::callsPlayer);
        const auto tick = [&](StatId id, int value) {
            form.state().set(id, value);
            form.Timer9Timer();
        };

        tick(StatId::hungry, 30);
        QCOMPARE(calls.count(), 0);
        tick(StatId::hungry, 29);
        QCOMPARE(calls.count(), 1);
        tick(StatId::hungry, 20); // still red
        tick(StatId::nastr, 50);  // a gauge that stays blue
        QCOMPARE(calls.count(), 1);
        tick(StatId::health, 10); // another gauge crossing
        QCOMPARE(calls.count(), 2);
        tick(StatId::hungry, 30);
        tick(StatId::hungry, 29); // a second crossing of the same gauge
        QCOMPARE(calls.count(), 3);

        // In front of the player, a crossing needs no call.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        tick(StatId::nastr, 29);
        QCOMPARE(calls.count(), 3);
        QCOMPARE(form.gauge(StatId::nastr)->fillColor(), BarGauge::kRed);
    }

    // "Выход" answered No: the exact question, and the game goes on with its timers ticking.
    void exitAnsweredNoKeepsPlaying() {
        TForm1 form;
        const GameTimer& timer7 = form.windowTimer(WindowTimerId::Timer7);
        form.show();
        // The clock sleeps until the window is first seen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy clockTicks(&timer7, &GameTimer::timeout);
        bool asked = false;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            asked = true;
            QCOMPARE(box->windowTitle(), QStringLiteral("Zorbik"));
            QCOMPARE(box->text(), QStringLiteral("Выйти из программы ?"));
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QStringList buttons = buttonTexts(box);
            buttons.sort();
            QCOMPARE(buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
            QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()),
                     buttonWithText(box, QStringLiteral("Да")));
            // The clock keeps ticking under the box: armed, and ticking in the box's loop
            // (waited for however long a busy machine takes).
            QVERIFY(timer7.isArmed());
            QTRY_VERIFY_WITH_TIMEOUT(clockTicks.count() >= 2, 60000);
            buttonWithText(box, QStringLiteral("Нет"))->click();
        });
        form.action("N39")->trigger();
        QVERIFY(asked);
        QVERIFY(!form.gameOver());
        QVERIFY(timer7.isEnabled());
    }

    // Once the game is over, by the player's own quit or by an outcome that came while a
    // question was open, the question's Yes no longer counts, no dialog opens or is made,
    // and no command starts.
    void nothingOpensOnceTheGameIsOver_data() {
        QTest::addColumn<bool>("byQuit");
        QTest::newRow("exit answered Yes") << true;
        QTest::newRow("outcome under the save question") << false;
    }
    void nothingOpensOnceTheGameIsOver() {
        QFETCH(bool, byQuit);
        // The end leaves the application quitting, so that every event loop after it would
        // return at once; the main loop, run once and told to quit, clears that again.
        const auto clearQuit = qScopeGuard([] {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            QCoreApplication::exec();
        });
        TForm1 form;
        QTemporaryDir dir;
        form.setSlotPath(dir.filePath(QStringLiteral("Save.reg")));
        form.show();
        whenModal([&](QWidget* modal) {
            auto* question = qobject_cast<QMessageBox*>(modal);
            QVERIFY(question);
            if (!byQuit) {
                whenModal([](QWidget* top) { qobject_cast<QMessageBox*>(top)->accept(); });
                form.state().set(StatId::hungry, 0);
                form.tickNow(GameTimerId::Timer6); // the outcome check finds the pet starved
                QVERIFY(form.gameOver());
            }
            buttonWithText(question, QStringLiteral("Да"))->click();
        });
        form.action(byQuit ? "N39" : "N34")->trigger();
        QVERIFY(form.gameOver());
        QVERIFY(!QFile::exists(form.slotPath()));
        QVERIFY(!form.acceptsCommands());

        // Should one open after all, it is closed again so that the test fails, not hangs.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (auto* opened = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                opened->reject();
        });
        guard.start(5);
        form.N32Click();
        form.N43Click();
        form.N24Click();
        form.N42Click();
        QVERIFY(form.findChildren<QDialog*>().isEmpty());
    }

    // The error box: stop icon, the game's title, the full-stop rule.
    void errorBoxFullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("letter") << "Disk full"
                                << "Disk full.";
        QTest::newRow("cyrillic") << "Ошибка"
                                  << "Ошибка.";
        QTest::newRow("quote") << "Failed to get data for 'Age'"
                               << "Failed to get data for 'Age'";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::newRow("space") << "Trailing "
                               << "Trailing ";
        QTest::newRow("slash sorts above") << "a/b/"
                                           << "a/b/.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
    }
    void errorBoxFullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ui::withFullStop(message), shown);
        QString seenText;
        QString seenTitle;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            box->accept();
        });
        ui::showError(nullptr, message);
        QCOMPARE(seenText, shown);
        QCOMPARE(seenTitle, QStringLiteral("Zorbik"));
        QCOMPARE(seenIcon, QMessageBox::Critical);
    }

    // Every kind of box shows its text as typed, markup and all, in the screen's centre
    // wherever the main window is.
    void boxesArePlainTextInTheScreensCentre_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("message") << 0;
        QTest::newRow("question") << 1;
        QTest::newRow("error") << 2;
    }
    void boxesArePlainTextInTheScreensCentre() {
        QFETCH(int, kind);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.move(form.screen()->availableGeometry().topLeft());
        const QString name = QStringLiteral("<b>Bob</b> & <i>Ann</i>");
        bool seen = false;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            seen = true;
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QVERIFY2(box->text().startsWith(name), qPrintable(box->text()));
            const QPoint centre = box->screen()->availableGeometry().center();
            QVERIFY2((box->frameGeometry().center() - centre).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("box centre %1,%2")
                                    .arg(box->frameGeometry().center().x())
                                    .arg(box->frameGeometry().center().y())));
            // Wide enough for the whole title under a window manager's frame, and the
            // game's icon on it.
            QVERIFY2(
                box->width() >= ui::captionWidth(box->windowTitle()),
                qPrintable(
                    QStringLiteral("%1 px for \"%2\"").arg(box->width()).arg(box->windowTitle())));
            QVERIFY(box->windowIcon().cacheKey() == form.windowIcon().cacheKey());
            box->reject();
        });
        if (kind == 0)
            ui::showMessage(&form, name + QStringLiteral(" вырос"));
        else if (kind == 1)
            ui::askYesNo(&form, QStringLiteral("Записать игру"), name);
        else
            ui::showError(&form, name);
        QVERIFY(seen);
    }

    // The plain message box: the game's title, no icon, one OK that Enter and Esc press.
    void plainMessageBox() {
        for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
            bool closed = false;
            whenModal([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QCOMPARE(box->windowTitle(), QStringLiteral("Zorbik"));
                QCOMPARE(box->icon(), QMessageBox::NoIcon);
                QCOMPARE(buttonTexts(box), QStringList{QStringLiteral("OK")});
                QTest::keyClick(box, Qt::Key(key));
                closed = true;
            });
            ui::showMessage(nullptr, QStringLiteral("Программист вырос"));
            QVERIFY(closed);
        }
    }
};

ZORBIK_WINDOW_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
