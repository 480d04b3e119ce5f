// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The settings dialog: its controls as designed, a live preview, and every close applying
// colour, hints, clock and speed to the main window, once.
#include "InDialog.h"
#include "core/GameTimers.h"
#include "support/ui/WindowTestMain.h"
#include "widgets/BarGauge.h"
#include "windows/Dialogs.h"
#include "windows/Unit1.h"
#include "windows/Unit5.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace zorbik;
using zorbik::test::inDialog;

namespace {

// The game's own periods, which the settings step.
constexpr std::uint32_t kAging = info(GameTimerId::Timer4).period;
constexpr std::uint32_t kLearning = info(GameTimerId::Timer5).period;
constexpr std::uint32_t kWalk = info(GameTimerId::Timer8).period;

// The main window with its settings dialog, wired as the program wires them.
struct Game {
    TForm1 form;
    TForm5& settings = form.dialogs().settings();

    template <typename T> T* find(const char* name) {
        return settings.findChild<T*>(QString::fromLatin1(name));
    }
    QScrollBar* bar(int i) { return find<QScrollBar>(i == 1 ? "Bar1" : i == 2 ? "Bar2" : "Bar3"); }
    QCheckBox* box(int i) {
        return find<QCheckBox>(i == 1 ? "CheckBox1" : i == 2 ? "CheckBox2" : "CheckBox3");
    }
    QColor preview() { return find<QFrame>("Panel1")->palette().color(QPalette::Window); }
    QColor windowColour() { return form.centralWidget()->palette().color(QPalette::Window); }
    QWidget* picture() { return form.findChild<QWidget*>(QStringLiteral("Image2")); }
    QLabel* clock() { return form.findChild<QLabel*>(QStringLiteral("Label9")); }

    // Opens the dialog from the menu, runs `act` in it, then closes it with the close box.
    void openAndClose(const std::function<void()>& act = {}) {
        inDialog([&, act](QDialog* modal) {
            if (act)
                act();
            modal->windowHandle()->close();
        });
        form.action("N43")->trigger();
    }
};

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Check boxes, labels, bars and preview as designed, in the designed tab order.
    void asDesigned() {
        Game game;
        const char* const texts[] = {"Показывать всплывающие подсказки", "Показывать время",
                                     "Двойная скорость"};
        const bool checked[] = {true, true, false};
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(game.box(i)->text(), QString::fromUtf8(texts[i - 1]));
            QCOMPARE(game.box(i)->isChecked(), checked[i - 1]);
        }
        const char* const labels[][2] = {
            {"Label1", "Цвет основного окна"}, {"Label2", "R"}, {"Label3", "G"}, {"Label4", "B"}};
        for (const auto& label : labels)
            QCOMPARE(game.find<QLabel>(label[0])->text(), QString::fromUtf8(label[1]));
        // The preview starts in the dialog's own colour, which is not the bars' 191.
        QCOMPARE(game.preview(), game.settings.palette().color(QPalette::Button));
        QVERIFY(game.preview() != QColor(191, 191, 191));
        for (int i = 1; i <= 3; ++i) {
            QScrollBar* bar = game.bar(i);
            QCOMPARE(bar->orientation(), Qt::Horizontal);
            QCOMPARE(bar->minimum(), 0);
            QCOMPARE(bar->maximum(), 255);
            QCOMPARE(bar->value(), 191);
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCOMPARE(bar->value(), 192);
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            QCOMPARE(bar->value(), 191);
        }
        auto* panel = game.find<QFrame>("Panel1");
        QCOMPARE(panel->frameShape(), QFrame::Panel);
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
        QCOMPARE(panel->lineWidth(), 1);
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);

        QStringList tabStops;
        for (QWidget* w = game.settings.nextInFocusChain(); w != &game.settings;
             w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus)
                tabStops << w->objectName();
        }
        QCOMPARE(tabStops,
                 (QStringList{"CheckBox1", "Bar1", "Bar2", "Bar3", "CheckBox2", "CheckBox3"}));
    }

    // The bars follow the keys as a scroll bar does, from R, G and B at 191.
    void barsFollowTheKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("value");
        QTest::newRow("Left") << int(Qt::Key_Left) << 5 << 186;
        QTest::newRow("Up") << int(Qt::Key_Up) << 5 << 186;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 5 << 186;
        QTest::newRow("Right") << int(Qt::Key_Right) << 5 << 196;
        QTest::newRow("Down") << int(Qt::Key_Down) << 5 << 196;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 5 << 196;
        QTest::newRow("Home") << int(Qt::Key_Home) << 1 << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 1 << 255;
        QTest::newRow("Right at the end") << int(Qt::Key_Right) << 70 << 255;
        QTest::newRow("Left at the start") << int(Qt::Key_Left) << 200 << 0;
    }
    void barsFollowTheKeys() {
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(int, value);
        Game game;
        for (int i = 1; i <= 3; ++i) {
            for (int press = 0; press < presses; ++press)
                QTest::keyClick(game.bar(i), Qt::Key(key));
            QCOMPARE(game.bar(i)->value(), value);
        }
        QCOMPARE(game.preview(), QColor(value, value, value));
    }

    // The bar with the focus looks different from the same bar without it.
    void focusedBarShowsAMark() {
        Game game;
        game.settings.show();
        QVERIFY(QTest::qWaitForWindowActive(&game.settings));
        QScrollBar* bar = game.bar(2);
        game.box(1)->setFocus();
        const QImage without = bar->grab().toImage();
        bar->setFocus();
        QVERIFY(bar->hasFocus());
        const QImage with = bar->grab().toImage();
        QVERIFY(with != without);
        game.settings.hide();
    }

    // Dragging a bar recolours the preview at once; the main window only when the dialog
    // closes.
    void colourAppliedOnlyOnClose() {
        Game game;
        const QColor before = game.windowColour();
        game.openAndClose([&] {
            game.bar(1)->setSliderPosition(10);
            QCOMPARE(game.preview(), QColor(10, 191, 191));
            game.bar(3)->setSliderPosition(255);
            QCOMPARE(game.preview(), QColor(10, 191, 255));
            QCOMPARE(game.windowColour(), before);
        });
        QCOMPARE(game.windowColour(), QColor(10, 191, 255));
        QVERIFY(game.form.centralWidget()->autoFillBackground());
    }

    // Opening and closing without touching anything: grey 191 and doubled periods.
    void untouchedClose() {
        Game game;
        const GameTimer& timer4 = game.form.gameTimer(GameTimerId::Timer4);
        const GameTimer& timer5 = game.form.gameTimer(GameTimerId::Timer5);
        const GameTimer& timer8 = game.form.gameTimer(GameTimerId::Timer8);
        QVERIFY(game.windowColour() != QColor(191, 191, 191));
        game.openAndClose();
        QCOMPARE(game.windowColour(), QColor(191, 191, 191));
        QCOMPARE(timer4.period(), 2 * kAging);
        QCOMPARE(timer5.period(), 2 * kLearning);
        QCOMPARE(timer8.period(), 2 * kWalk);
        QVERIFY(!timer5.isEnabled());
    }

    // However the dialog is closed, it reports its settings exactly once.
    void everyCloseEmitsOnce_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"close box", "close", "reject", "accept", "done"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void everyCloseEmitsOnce() {
        QFETCH(QString, how);
        TForm5 settings;
        QSignalSpy closes(&settings, &TForm5::closedWithSettings);
        inDialog([&](QDialog*) {
            settings.findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->setChecked(true);
            settings.findChild<QScrollBar*>(QStringLiteral("Bar2"))->setValue(7);
            QCOMPARE(closes.count(), 0);
            if (how == QLatin1String("close box"))
                settings.windowHandle()->close();
            else if (how == QLatin1String("close"))
                settings.close();
            else if (how == QLatin1String("reject"))
                settings.reject();
            else if (how == QLatin1String("accept"))
                settings.accept();
            else
                settings.done(3);
        });
        settings.exec();
        QVERIFY(!settings.isVisible());
        QCOMPARE(closes.count(), 1);
        const auto reported = closes.at(0).at(0).value<DisplaySettings>();
        QCOMPARE(reported.windowColor, QColor(191, 7, 191));
        QVERIFY(reported.hints);
        QVERIFY(reported.clock);
        QVERIFY(reported.doubleSpeed);

        settings.reject(); // already closed: nothing to report
        QCOMPARE(closes.count(), 1);
    }

    // Hints off: none on the picture and the gauges, the clock keeps its own. Clock off:
    // hidden and asleep, back with the current time the moment it is switched on again.
    void hintsAndClock() {
        Game game;
        game.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game.form));
        game.openAndClose([&] {
            game.box(1)->setChecked(false);
            game.box(2)->setChecked(false);
        });
        QVERIFY(game.picture()->toolTip().isEmpty());
        for (const StatInfo& stat : kStats)
            QVERIFY(game.form.gauge(stat.id)->toolTip().isEmpty());
        QCOMPARE(game.clock()->toolTip(), QStringLiteral("Время по часам компьютера"));
        QVERIFY(game.clock()->isHidden());
        QVERIFY(game.form.windowTimer(WindowTimerId::Timer7).isQuiet());
        game.clock()->clear();

        game.openAndClose([&] {
            game.box(1)->setChecked(true);
            game.box(2)->setChecked(true);
        });
        QCOMPARE(game.picture()->toolTip(), QStringLiteral("Это ваш питомец"));
        for (const StatInfo& stat : kStats)
            QCOMPARE(game.form.gauge(stat.id)->toolTip(), QString::fromUtf8(stat.hint));
        QVERIFY(!game.clock()->isHidden());
        QVERIFY(!game.clock()->text().isEmpty());
    }

    // Double speed halves on every close while it stays checked.
    void doubleSpeedQuartersInTwoCloses() {
        Game game;
        const GameTimer& timer4 = game.form.gameTimer(GameTimerId::Timer4);
        const GameTimer& timer5 = game.form.gameTimer(GameTimerId::Timer5);
        const GameTimer& timer8 = game.form.gameTimer(GameTimerId::Timer8);
        game.openAndClose([&] { game.box(3)->setChecked(true); });
        game.openAndClose();
        QCOMPARE(timer4.period(), kAging / 4);
        QCOMPARE(timer5.period(), kLearning / 4);
        QCOMPARE(timer8.period(), kWalk / 4);
        QVERIFY(timer4.isEnabled());
    }
};

ZORBIK_WINDOW_TEST_MAIN(SettingsTest)
#include "test_settings.moc"
