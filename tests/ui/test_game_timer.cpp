// The QTimer wrapper keeps the game's timer rules with real, short periods.
#include "GameTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <limits>

class GameTimerTest : public QObject {
    Q_OBJECT
private slots:
    // Enabling a running timer again does not restart its countdown.
    void secondEnableKeepsPhase() {
        GameTimer timer(60, true);
        QSignalSpy fired(&timer, &GameTimer::timeout);
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(35);
        timer.enable();
        QVERIFY(fired.wait(200));
        QVERIFY2(clock.elapsed() < 90, qPrintable(QString::number(clock.elapsed())));
    }

    // A new period on a running timer restarts the countdown from that moment.
    void setPeriodRestarts() {
        GameTimer timer(60, true);
        QSignalSpy fired(&timer, &GameTimer::timeout);
        QTest::qWait(40);
        QElapsedTimer clock;
        clock.start();
        timer.setPeriod(60);
        QVERIFY(fired.wait(200));
        QVERIFY2(clock.elapsed() >= 55, qPrintable(QString::number(clock.elapsed())));
    }

    // A stopped timer takes a new period without starting; enabling starts a full period.
    void setPeriodOnStoppedTimerWaits() {
        GameTimer timer(1000, false);
        QSignalSpy fired(&timer, &GameTimer::timeout);
        timer.setPeriod(20);
        QVERIFY(!timer.isEnabled());
        QTest::qWait(60);
        QCOMPARE(fired.count(), 0);
        timer.enable();
        QVERIFY(fired.wait(200));
    }

    // A period of 0 never fires, though the timer counts as enabled.
    void zeroNeverFires() {
        GameTimer timer(20, true);
        QSignalSpy fired(&timer, &GameTimer::timeout);
        timer.setPeriod(0);
        QTest::qWait(80);
        QCOMPARE(fired.count(), 0);
        QVERIFY(timer.isEnabled());
        QCOMPARE(timer.period(), 0u);
    }

    // A period beyond QTimer's range is kept as given and does not wrap into an early shot.
    void hugePeriodSaturates() {
        const std::uint32_t huge = std::numeric_limits<std::uint32_t>::max();
        GameTimer timer(huge, true);
        QSignalSpy fired(&timer, &GameTimer::timeout);
        QCOMPARE(timer.period(), huge);
        QCOMPARE(timer.effectiveInterval(), std::numeric_limits<int>::max());
        timer.setPeriod(0x100000000ull - 0xFFFFFFFFu + 250u); // would wrap to a short shot
        timer.setPeriod(huge);
        QTest::qWait(60);
        QCOMPARE(fired.count(), 0);
    }

    // Where a woken timer's next tick falls: the first tick of its phase after the given
    // moment, in whole milliseconds rounded down, so it is never late.
    void msUntilTick_data() {
        QTest::addColumn<qint64>("sinceStartNs");
        QTest::addColumn<uint>("period");
        QTest::addColumn<qint64>("afterNs");
        QTest::addColumn<qint64>("ms");
        const qint64 ms = 1000000;
        QTest::newRow("at the start") << qint64(0) << 500u << qint64(0) << qint64(500);
        QTest::newRow("mid period") << 9900 * ms << 500u << qint64(0) << qint64(100);
        QTest::newRow("on a tick: the next") << 10000 * ms << 500u << qint64(0) << qint64(500);
        QTest::newRow("just before a tick") << 10000 * ms - 1 << 500u << qint64(0) << qint64(0);
        QTest::newRow("fraction rounds down")
            << 9900 * ms + 400000 << 500u << qint64(0) << qint64(99);
        QTest::newRow("fired early: next one") << 10000 * ms - 300000 << 500u << ms << qint64(500);
        QTest::newRow("fired late: next one") << 10000 * ms + 300000 << 500u << ms << qint64(499);
        QTest::newRow("many periods on") << 123456 * ms << 1000u << qint64(0) << qint64(544);
        QTest::newRow("longest period")
            << qint64(0) << 0xFFFFFFFFu << qint64(0) << qint64(0xFFFFFFFFu);
        QTest::newRow("a tick already due: at once")
            << 10100 * ms << 500u << -200 * ms << qint64(0);
        QTest::newRow("a moment before the phase: its first tick")
            << 100 * ms << 500u << -300 * ms << qint64(400);
    }
    void msUntilTick() {
        QFETCH(qint64, sinceStartNs);
        QFETCH(uint, period);
        QFETCH(qint64, afterNs);
        QFETCH(qint64, ms);
        QCOMPARE(GameTimer::msUntilTick(sinceStartNs, period, afterNs), ms);
    }

    // Which tick is firing: the one due last, also when it comes late or a little early.
    void dueOfTick_data() {
        QTest::addColumn<qint64>("sinceStartNs");
        QTest::addColumn<uint>("period");
        QTest::addColumn<qint64>("due");
        const qint64 ms = 1000000;
        QTest::newRow("on time") << 10000 * ms << 500u << 10000 * ms;
        QTest::newRow("late") << 10000 * ms + 300000 << 500u << 10000 * ms;
        QTest::newRow("early") << 10000 * ms - 300000 << 500u << 10000 * ms;
        QTest::newRow("first, early") << 499 * ms + 500000 << 500u << 500 * ms;
    }
    void dueOfTick() {
        QFETCH(qint64, sinceStartNs);
        QFETCH(uint, period);
        QFETCH(qint64, due);
        QCOMPARE(GameTimer::dueOfTick(sinceStartNs, period), due);
    }

    // Two timers of one phase: the second sleeps and is woken by the first one's tick. It
    // still ticks at that same moment, right after the first, as if it had never slept.
    // Woken between ticks, it waits for its next one.
    void wokenByATickDueWithIt() {
        GameTimer first(150, false);
        GameTimer second(150, false);
        first.enable();
        second.enable();
        second.setQuiet(true);
        QElapsedTimer clock;
        clock.start();
        qint64 firstAt = -1;
        qint64 secondAt = -1;
        connect(&first, &GameTimer::timeout, this, [&] {
            if (firstAt < 0) {
                firstAt = clock.elapsed();
                second.setQuiet(false);
            }
        });
        connect(&second, &GameTimer::timeout, this, [&] {
            if (secondAt < 0)
                secondAt = clock.elapsed();
        });
        QTRY_VERIFY_WITH_TIMEOUT(secondAt >= 0, 1000);
        QVERIFY2(secondAt - firstAt < 40,
                 qPrintable(QStringLiteral("%1 ms after").arg(secondAt - firstAt)));

        second.setQuiet(true);
        QTest::qWait(40);
        const qint64 wokenAt = clock.elapsed();
        second.setQuiet(false);
        QSignalSpy fired(&second, &GameTimer::timeout);
        QVERIFY(fired.wait(1000));
        // On its own phase, a whole number of periods from the start, and not before.
        const qint64 at = clock.elapsed();
        const qint64 offPhase = std::min(at % 150, 150 - at % 150);
        QVERIFY2(at > wokenAt && offPhase < 25,
                 qPrintable(QStringLiteral("woken at %1 ms, ticked at %2").arg(wokenAt).arg(at)));
    }

    // Quiet, a timer stays enabled but waits for nothing; woken, it is on its way again,
    // unless it has been disabled or has a period of 0 meanwhile.
    void quietStaysEnabled() {
        GameTimer timer(500, true);
        timer.setQuiet(true);
        QVERIFY(timer.isEnabled());
        QVERIFY(!timer.isArmed());
        timer.setPeriod(250); // a new period while quiet starts a new phase, still quiet
        QVERIFY(!timer.isArmed());
        timer.setQuiet(false);
        QVERIFY(timer.isArmed());

        timer.setQuiet(true);
        timer.disable();
        timer.setQuiet(false);
        QVERIFY(!timer.isArmed());
        timer.enable();
        QVERIFY(timer.isArmed());
        timer.setPeriod(0);
        timer.setQuiet(true);
        timer.setQuiet(false);
        QVERIFY(!timer.isArmed());
    }

    // Disabling stops it for good.
    void disableStops() {
        GameTimer timer(20, true);
        QSignalSpy fired(&timer, &GameTimer::timeout);
        timer.disable();
        QTest::qWait(60);
        QCOMPARE(fired.count(), 0);
        QVERIFY(!timer.isEnabled());
    }
};

QTEST_MAIN(GameTimerTest)
#include "test_game_timer.moc"
