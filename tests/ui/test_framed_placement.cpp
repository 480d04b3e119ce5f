// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// Where a window centred before it was framed goes as the window manager's reports come in,
// in the orders a busy desktop gives them.
#include "widgets/FramedPlacement.h"

#include <QtTest>

#include <optional>
#include <vector>

using zorbik::ui::FramedPlacement;

namespace {

// A 1024x768 screen, a 300x100 client area put in its middle unframed, and a frame of a
// 19-pixel caption and 1-pixel edges: centred with it, the frame's top left is (361, 324)
// and the client area's (362, 343).
const QRect kScreen(0, 0, 1024, 768);
const QSize kClient(300, 100);
// The client area centred on the screen with no frame yet: (1024 - 300) / 2 = 362 across and (768
// - 100) / 2 = 334 down.
const QPoint kPlaced(362, 334);
const QMargins kFrame(1, 19, 1, 1);
const QPoint kFramedAt(361, 324);
const QPoint kCentred(362, 343);
// Where the client area lands when the frame's top left is put at kPlaced and the left and top
// edges push the client area in: (362 + 1, 334 + 19) = (363, 353).
const QPoint kShiftedByFraming = kPlaced + QPoint(1, 19);

// One report as update() receives it: where the client area is, the frame margins known so far and
// the client size, with the move expected back.
struct Report {
    QPoint at;
    QMargins margins;
    std::optional<QPoint> asked; // what the window is then to ask for
    QSize client = kClient;
};

} // namespace

// Lets the test data columns hold a whole sequence of reports per row.
Q_DECLARE_METATYPE(std::vector<Report>)

class FramedPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void reportsInAnyOrder_data() {
        QTest::addColumn<std::vector<Report>>("reports");
        QTest::addColumn<bool>("done");
        // Zero margins stand for a frame not reported yet; while they stay zero, no move is asked
        // for.
        const QMargins none;
        QTest::newRow("frame known before any move")
            << std::vector<Report>{{kPlaced, kFrame, kFramedAt}, {kCentred, kFrame, {}}} << false;
        QTest::newRow("moved by framing, frame known late, after the map")
            << std::vector<Report>{{kPlaced, none, {}},
                                   {kShiftedByFraming, none, {}},
                                   {kShiftedByFraming, none, {}},
                                   {kShiftedByFraming, kFrame, kFramedAt},
                                   {kCentred, kFrame, {}}}
            << false;
        QTest::newRow("the framing move's report comes after the request")
            << std::vector<Report>{{kPlaced, kFrame, kFramedAt},
                                   {kShiftedByFraming, kFrame, kFramedAt},
                                   {kCentred, kFrame, {}}}
            << false;
        QTest::newRow("moved by the player once centred: stays there, whatever comes")
            << std::vector<Report>{{kPlaced, kFrame, kFramedAt},
                                   {kCentred, kFrame, {}},
                                   {QPoint(10, 40), kFrame, {}},
                                   {kCentred, QMargins(4, 24, 4, 4), {}}}
            << true;
        QTest::newRow("placed elsewhere by the window manager as it maps it: centred after all")
            << std::vector<Report>{{QPoint(1, 498), none, {}},
                                   {QPoint(1, 498), kFrame, kFramedAt},
                                   {kCentred, kFrame, {}}}
            << false;
        // The 4, 24, 4, 4 frame is 308 by 128, so it is centred at ((1024 - 308) / 2, (768 - 128)
        // / 2) = (358, 320), which puts the client area at (362, 344).
        QTest::newRow("the frame changes later: centred again by the new one")
            << std::vector<Report>{{kPlaced, kFrame, kFramedAt},
                                   {kCentred, kFrame, {}},
                                   {kCentred, QMargins(4, 24, 4, 4), QPoint(358, 320)},
                                   {QPoint(362, 344), QMargins(4, 24, 4, 4), {}}}
            << false;
        // After three asks that leave the window at the same wrong place, later reports get no
        // ask, and done() turns true.
        QTest::newRow("a window manager that keeps putting it back is left after a few asks")
            << std::vector<Report>{{kShiftedByFraming, kFrame, kFramedAt},
                                   {kShiftedByFraming, kFrame, kFramedAt},
                                   {kShiftedByFraming, kFrame, kFramedAt},
                                   {kShiftedByFraming, kFrame, {}},
                                   {kShiftedByFraming, kFrame, {}}}
            << true;
        // At 402 wide, the frame is 404 wide, so it goes to (1024 - 404) / 2 = 310. That puts the
        // client area at (311, 343), while the frame's top stays at 324.
        QTest::newRow("a box that settles its size once shown: centred by the new size")
            << std::vector<Report>{{kPlaced, kFrame, kFramedAt},
                                   {kCentred, kFrame, QPoint(310, 324), QSize(402, 100)},
                                   {kShiftedByFraming, kFrame, QPoint(310, 324), QSize(402, 100)},
                                   {QPoint(311, 343), kFrame, {}, QSize(402, 100)}}
            << false;
        QTest::newRow("no frame at all: left where it is")
            << std::vector<Report>{{kPlaced, none, {}}, {kPlaced, none, {}}} << false;
    }
    // Each report in turn goes to update(), and its answer must match the row. The step count
    // names the report that differs in the failure message.
    void reportsInAnyOrder() {
        QFETCH(std::vector<Report>, reports);
        QFETCH(bool, done);
        // The placement starts from the screen and the unframed centred point only. The frame and
        // size come in later with each report.
        FramedPlacement placement(kScreen, kPlaced);
        int step = 0;
        for (const Report& report : reports) {
            const std::optional<QPoint> asked =
                placement.update(report.at, report.client, report.margins);
            QVERIFY2(asked == report.asked,
                     qPrintable(
                         QStringLiteral("report %1: asked %2")
                             .arg(step)
                             .arg(asked ? QStringLiteral("(%1, %2)").arg(asked->x()).arg(asked->y())
                                        : QStringLiteral("nothing"))));
            ++step;
        }
        // Only the rows where the player moved the window after centring, or the window manager
        // kept putting it back, end with done true.
        QCOMPARE(placement.done(), done);
    }
};

// The placement is pure geometry, so the test needs no windows and runs without a GUI application.
QTEST_GUILESS_MAIN(FramedPlacementTest)
#include "test_framed_placement.moc"
