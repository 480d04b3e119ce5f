// The QTimer wrapper keeps the game's timer rules with real, short periods.
#include "GameTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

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
