// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The QTimer wrapper keeps the game's timer rules with real, short periods.
#include "clock/GameTimer.h"
#include "support/ui/WindowTestMain.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Where a timer is woken from in the handler of another's tick.
enum class Wake { afterWork, insideLoop, afterLoop };

// How long a short timer's tick may take to come on a busy machine: a limit, not a measure.
constexpr int kTickLimitMs = 30000;

// Runs `midway` on a 60 ms timer halfway through its first period, and says how often it
// had ticked when a twin started with it first ticked. However busy the machine, the midway
// call runs before either is dispatched, so only what `midway` does to the phase decides it.
int ticksBeforeTwin(GameTimer& timer, const std::function<void(GameTimer&)>& midway) {
    GameTimer twin(60, true);
    QSignalSpy fired(&timer, &GameTimer::timeout);
    int before = -1;
    QObject::connect(&twin, &GameTimer::timeout, &twin, [&] {
        if (before < 0)
            before = int(fired.count());
    });
    QTimer::singleShot(30, Qt::PreciseTimer, &twin, [&] { midway(timer); });
    if (!QTest::qWaitFor([&] { return before >= 0; }, kTickLimitMs))
        return -1;
    return before;
}

} // namespace

class GameTimerTest : public QObject {
    Q_OBJECT
private slots:
    // Enabling a running timer again does not restart its countdown: it still ticks before
    // the twin. A restart would put it behind.
    void secondEnableKeepsPhase() {
        GameTimer timer(60, true);
        QCOMPARE(ticksBeforeTwin(timer, [](GameTimer& t) { t.enable(); }), 1);
    }

    // A new period on a running timer restarts the countdown from that moment: the twin it
    // started with ticks first.
    void setPeriodRestarts() {
        GameTimer timer(60, true);
        QSignalSpy fired(&timer, &GameTimer::timeout);
        QCOMPARE(ticksBeforeTwin(timer, [](GameTimer& t) { t.setPeriod(60); }), 0);
        QVERIFY(fired.wait(kTickLimitMs));
    }

    // A stopped timer takes a new period without starting; enabling starts a full period.
    void setPeriodOnStoppedTimerWaits() {
        GameTimer timer(1000, false);
        QSignalSpy fired(&timer, &GameTimer::timeout);
        timer.setPeriod(20);
        QVERIFY(!timer.isEnabled());
        QVERIFY(!timer.isArmed());
        timer.enable();
        QVERIFY(timer.isArmed());
        QVERIFY(fired.wait(kTickLimitMs));
    }

    // A period of 0 never fires, though the timer counts as enabled.
    void zeroNeverFires() {
        GameTimer timer(20, true);
        QSignalSpy fired(&timer, &GameTimer::timeout);
        timer.setPeriod(0);
        QVERIFY(!timer.isArmed());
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
        QVERIFY(timer.isArmed());
        QCOMPARE(timer.effectiveInterval(), std::numeric_limits<int>::max());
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
    // Woken between ticks, it waits for its next one. Each is told by markers due just
    // before and after the moment it should tick at, so a busy machine delays but does not
    // reorder them.
    void wokenByATickDueWithIt() {
        constexpr qint64 kPeriod = 150;
        GameTimer first(kPeriod, false);
        GameTimer second(kPeriod, false);
        first.enable();
        second.enable();
        second.setQuiet(true);
        QElapsedTimer clock;
        clock.start();
        bool marked = false;
        // A marker still pending when a check fails and returns must not outlive its flag.
        QObject markers;
        const auto mark = [&](qint64 at, bool& flag) {
            QTimer::singleShot(std::max<qint64>(at - clock.elapsed(), 0), Qt::PreciseTimer,
                               &markers, [&flag] { flag = true; });
        };
        bool woken = false;
        connect(&first, &GameTimer::timeout, this, [&] {
            if (!woken) {
                woken = true;
                second.setQuiet(false);
                mark(clock.elapsed() + kPeriod / 3, marked);
            }
        });
        int secondTicks = 0;
        bool markedAtTick = true;
        connect(&second, &GameTimer::timeout, this, [&] {
            if (secondTicks++ == 0)
                markedAtTick = marked;
        });
        QTRY_VERIFY_WITH_TIMEOUT(secondTicks > 0, kTickLimitMs);
        QVERIFY2(!markedAtTick, "ticked a period late");

        second.setQuiet(true);
        QTest::qWait(40);
        const qint64 wokenAt = clock.elapsed();
        second.setQuiet(false);
        // On its own phase, a whole number of periods from the start, and not before.
        const qint64 tick = (wokenAt / kPeriod + 1) * kPeriod;
        bool justBefore = false;
        bool justAfter = false;
        mark(tick - 10, justBefore);
        mark(tick + 10, justAfter);
        bool beforeAtTick = false;
        bool afterAtTick = true;
        const int ticks = secondTicks;
        connect(&second, &GameTimer::timeout, this, [&] {
            if (secondTicks == ticks + 1) {
                beforeAtTick = justBefore;
                afterAtTick = justAfter;
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(secondTicks > ticks, kTickLimitMs);
        QVERIFY2(beforeAtTick && !afterAtTick,
                 qPrintable(QStringLiteral("woken at %1 ms, due at %2").arg(wokenAt).arg(tick)));
    }

    // Woken from the handler of another timer's tick due with its own, a timer ticks at that
    // moment however long the handler worked first; but not once the handler has run the
    // event loop (a box): a timer that had never slept would have ticked in it already, and
    // its next tick is one still to come.
    void wokenFromAnotherTicksHandler_data() {
        QTest::addColumn<int>("wake");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("after slow work") << int(Wake::afterWork) << true;
        QTest::newRow("inside a box's loop") << int(Wake::insideLoop) << false;
        QTest::newRow("after a box's loop") << int(Wake::afterLoop) << false;
    }
    void wokenFromAnotherTicksHandler() {
        QFETCH(int, wake);
        QFETCH(bool, atOnce);
        constexpr qint64 kPeriod = 150;
        QElapsedTimer clock;
        clock.start();
        GameTimer first(kPeriod, true);
        GameTimer second(kPeriod, true);
        second.setQuiet(true);
        bool soon = false;       // due a third of a period after the wake
        bool beforeNext = false; // due just before the next tick of the phase after the wake
        QObject markers;         // gone before the flags, with any marker still to come
        const auto mark = [&](qint64 at, bool& flag) {
            QTimer::singleShot(std::max<qint64>(at - clock.elapsed(), 0), Qt::PreciseTimer,
                               &markers, [&flag] { flag = true; });
        };
        const auto wakeSecond = [&] {
            const qint64 now = clock.elapsed();
            second.setQuiet(false);
            mark(now + kPeriod / 3, soon);
            mark((now / kPeriod + 1) * kPeriod - 10, beforeNext);
        };
        bool handled = false;
        connect(&first, &GameTimer::timeout, this, [&] {
            if (std::exchange(handled, true))
                return;
            if (Wake(wake) == Wake::afterWork) {
                QElapsedTimer work;
                work.start();
                while (work.elapsed() < 80) {
                }
                wakeSecond();
                return;
            }
            QEventLoop box;
            QTimer::singleShot(20, &box, [&] {
                if (Wake(wake) == Wake::insideLoop)
                    wakeSecond();
                box.quit();
            });
            box.exec();
            if (Wake(wake) == Wake::afterLoop)
                wakeSecond();
        });
        std::optional<std::pair<bool, bool>> atTick; // soon, beforeNext
        connect(&second, &GameTimer::timeout, this, [&] {
            if (!atTick)
                atTick = {soon, beforeNext};
        });
        QTRY_VERIFY_WITH_TIMEOUT(atTick.has_value(), kTickLimitMs);
        if (atOnce)
            QVERIFY2(!atTick->first, "ticked a period late");
        else
            QVERIFY2(atTick->second, "ticked for a moment gone by");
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
        QVERIFY(!timer.isArmed());
        QVERIFY(!timer.isEnabled());
        QCoreApplication::processEvents();
        QCOMPARE(fired.count(), 0);
    }
};

ZORBIK_WINDOW_TEST_MAIN(GameTimerTest)
#include "test_game_timer.moc"
