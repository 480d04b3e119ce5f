// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The clock label's sums: the time format it shows and when it next wakes.
#include "clock/WallClock.h"
#include "support/ui/WindowTestMain.h"

#include <QtTest>

using namespace zorbik;

class WallClockTest : public QObject {
    Q_OBJECT
private slots:
    void withoutTimeZone_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("C and ru_RU") << "HH:mm:ss t"
                                     << "HH:mm:ss";
        QTest::newRow("none") << "HH:mm:ss"
                              << "HH:mm:ss";
        QTest::newRow("in front") << "t HH:mm:ss"
                                  << "HH:mm:ss";
        QTest::newRow("between") << "h:mm:ss t AP"
                                 << "h:mm:ss AP";
        QTest::newRow("long zone name") << "HH:mm:ss tttt"
                                        << "HH:mm:ss";
        QTest::newRow("quoted t stays") << "HH 'h' mm 'at' t"
                                        << "HH 'h' mm 'at'";
        QTest::newRow("only a zone") << "t" << QString();
    }
    void withoutTimeZone() {
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(clock::withoutTimeZone(format), shown);
    }

    // Just after the next second begins, wherever in this one the clock is read.
    void msUntilNextSecond_data() {
        QTest::addColumn<int>("msIntoSecond");
        QTest::addColumn<uint>("wait");
        QTest::newRow("on the second") << 0 << 1015u;
        QTest::newRow("woken on time") << 15 << 1000u;
        QTest::newRow("woken late") << 40 << 975u;
        QTest::newRow("mid second") << 500 << 515u;
        QTest::newRow("last millisecond") << 999 << 16u;
    }
    void msUntilNextSecond() {
        QFETCH(int, msIntoSecond);
        QFETCH(uint, wait);
        QCOMPARE(clock::msUntilNextSecond(msIntoSecond), wait);
        // The label then reads a time at most 100 ms into the new second.
        QVERIFY((msIntoSecond + int(wait)) % 1000 < 100);
    }

    // Read once, the zone still gives the right time on both sides of a change of offset, in
    // either direction and however far the clock jumps: every half hour of a year, and each
    // second round the changes, against Qt's own conversion.
    void localTimeAcrossOffsetChanges_data() {
        QTest::addColumn<QString>("zone");
        QTest::newRow("Berlin") << "Europe/Berlin";
        QTest::newRow("Lord Howe, half an hour") << "Australia/Lord_Howe";
        QTest::newRow("UTC") << "UTC";
    }
    void localTimeAcrossOffsetChanges() {
        QFETCH(QString, zone);
        const QTimeZone timeZone(zone.toLatin1());
        QVERIFY(timeZone.isValid());
        clock::LocalTime local(timeZone);
        const qint64 start = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        const auto expect = [&](qint64 utc) {
            const QTime want = QDateTime::fromMSecsSinceEpoch(utc, timeZone).time();
            if (local.at(utc) != want)
                QFAIL(qPrintable(QStringLiteral("%1: %2, not %3")
                                     .arg(QDateTime::fromMSecsSinceEpoch(utc, Qt::UTC)
                                              .toString(Qt::ISODateWithMs),
                                          local.at(utc).toString(), want.toString())));
        };
        for (qint64 t = start; t < start + 366LL * 24 * 3600 * 1000; t += 1800 * 1000 + 7)
            expect(t);
        for (const QTimeZone::OffsetData& change :
             timeZone.transitions(QDateTime::fromMSecsSinceEpoch(start, Qt::UTC),
                                  QDateTime::fromMSecsSinceEpoch(start, Qt::UTC).addYears(1))) {
            const qint64 at = change.atUtc.toMSecsSinceEpoch();
            for (qint64 t = at - 3000; t <= at + 3000; t += 250)
                expect(t);
            expect(at - 1); // back again
            expect(start);
        }
    }
};

ZORBIK_WINDOW_TEST_MAIN(WallClockTest)
#include "test_wall_clock.moc"
