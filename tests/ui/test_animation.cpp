// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The pet picture's state machine on virtual time: idle picture, blink, six-frame strips,
// clicks, and crisp scaling on a high-density screen.
#include "clock/OutOfSight.h"
#include "support/VirtualClock.h"
#include "support/ui/WindowTestMain.h"
#include "widgets/PetPicture.h"
#include "windows/PetAnimation.h"
#include "windows/Unit1.h"

#include <QImage>
#include <QtTest>

#include <vector>

using zorbik::test::VirtualClock;
using zorbik::test::VirtualTimer;

namespace {

// Pictures compared by their pixels, whatever format each is kept in.
QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage whole(const QString& name) {
    return rgb(PetAnimation::loadImage(name));
}

QImage frameOf(const QString& name, int k) {
    return whole(name).copy(100 * k, 0, 100, 100);
}

// The picture, its hidden frame source and its three timers, made in the window's order so
// that ticks due at the same moment fire as the window's do. With quietTimers off, the idle
// timer ticks even when it has promised to change nothing.
struct Rig {
    VirtualClock clock;
    VirtualTimer& timer1 = clock.makeTimer(300, false);
    VirtualTimer& timer2 = clock.makeTimer(500, true);
    VirtualTimer& timer3 = clock.makeTimer(10000, true);
    PetPicture picture;
    PetPicture source;
    PetAnimation animation{picture, source, timer1, timer2};
    int idleTicksDuringAnimation = 0;
    bool idleTouchedAnimation = false; // an idle or blink tick changed a playing picture

    explicit Rig(bool quietTimers = true) {
        timer2.skipsWhenQuiet = quietTimers;
        picture.resize(100, 100);
        timer1.onTimeout = [this] { animation.Timer1Timer(); };
        timer2.onTimeout = [this] { idleTick([this] { animation.Timer2Timer(); }); };
        timer3.onTimeout = [this] { idleTick([this] { animation.Timer3Timer(); }); };
    }

    template <typename Tick> void idleTick(Tick tick) {
        const bool playing = timer1.isEnabled();
        const QImage before = picture.image();
        tick();
        if (playing) {
            ++idleTicksDuringAnimation;
            idleTouchedAnimation = idleTouchedAnimation || picture.image() != before;
        }
    }

    void advanceTo(std::uint64_t t) { clock.advance(t - clock.now()); }
    QImage shown() const { return rgb(picture.image()); }
};

} // namespace

class AnimationTest : public QObject {
    Q_OBJECT
private slots:
    // The picture is empty until the first idle tick, 500 ms in, shows the pet at rest.
    void emptyUntilFirstIdleTick() {
        Rig rig;
        QVERIFY(rig.picture.isEmpty());
        rig.advanceTo(499);
        QVERIFY(rig.picture.isEmpty());
        rig.advanceTo(500);
        QCOMPARE(rig.shown(), whole("WAIT1"));
    }

    // Names are matched without regard to case.
    void namesIgnoreCase() {
        QVERIFY(!whole("WAIT2").isNull());
        QCOMPARE(whole("wait2"), whole("WAIT2"));
        QCOMPARE(whole("Doktor"), whole("DOKTOR"));
    }

    void stripPlaysOnce_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resource");
        QTest::newRow("EAT1") << "EAT1"
                              << "EAT1";
        QTest::newRow("eat2") << "eat2"
                              << "EAT2";
        QTest::newRow("Eat3") << "Eat3"
                              << "EAT3";
        QTest::newRow("DRINK") << "DRINK"
                               << "DRINK";
        QTest::newRow("doktor") << "doktor"
                                << "DOKTOR";
        QTest::newRow("READ") << "READ"
                              << "READ";
        QTest::newRow("Write") << "Write"
                               << "WRITE";
        QTest::newRow("pc") << "pc"
                            << "PC";
        QTest::newRow("TV") << "TV"
                            << "TV";
        QTest::newRow("RUN") << "RUN"
                             << "RUN";
        QTest::newRow("n1") << "n1"
                            << "N1";
    }

    // A strip plays frames 0..5 at 300 ms, the first 300 ms after video and the sixth 1.8 s
    // after it; the last frame stays until the next idle tick brings the resting pet back.
    void stripPlaysOnce() {
        QFETCH(QString, name);
        QFETCH(QString, resource);
        Rig rig;
        rig.advanceTo(500);
        rig.animation.video(name);
        QCOMPARE(rig.animation.animationName(), name);
        QVERIFY(rig.timer1.isEnabled());
        rig.advanceTo(799);
        QCOMPARE(rig.shown(), whole("WAIT1"));
        for (int k = 0; k < 6; ++k) {
            rig.advanceTo(800 + 300 * k);
            QVERIFY2(rig.shown() == frameOf(resource, k), qPrintable(QString::number(k)));
        }
        QVERIFY(!rig.timer1.isEnabled());
        QCOMPARE(rig.animation.frameIndex(), 6);
        rig.advanceTo(2499);
        QVERIFY(rig.shown() == frameOf(resource, 5));
        rig.advanceTo(2500);
        QCOMPARE(rig.shown(), whole("WAIT1"));
    }

    // A second command 0.5 s after the first starts its strip over at the running rhythm,
    // and all six of its frames are shown; an empty picture takes the first frame whole.
    void secondCommandHalfSecondLater() {
        Rig rig;
        rig.animation.video("EAT1");
        rig.advanceTo(300);
        QCOMPARE(rig.shown().size(), QSize(100, 100));
        QVERIFY(rig.shown() == frameOf("EAT1", 0));
        rig.advanceTo(500);
        rig.animation.video("TV");
        QCOMPARE(rig.animation.frameIndex(), 0);
        QVERIFY(rig.shown() == frameOf("EAT1", 0));
        for (int k = 0; k < 6; ++k) {
            rig.advanceTo(600 + 300 * k); // the old timer's phase: 600, 900, ...
            QVERIFY2(rig.shown() == frameOf("TV", k), qPrintable(QString::number(k)));
        }
        QVERIFY(!rig.timer1.isEnabled());
        rig.advanceTo(2499);
        QVERIFY(rig.shown() == frameOf("TV", 5));
        rig.advanceTo(2500);
        QCOMPARE(rig.shown(), whole("WAIT1"));
        QVERIFY(!rig.idleTouchedAnimation);
    }

    // While a strip plays, neither the idle nor the blink tick touches the picture; both go
    // on as before once it has ended.
    void idleAndBlinkWaitForAnimation() {
        Rig rig(false);
        rig.advanceTo(9800);
        rig.animation.video("PC");
        rig.advanceTo(10000); // idle and blink both due, first frame not yet drawn
        QCOMPARE(rig.shown(), whole("WAIT1"));
        rig.advanceTo(11600);
        QVERIFY(!rig.timer1.isEnabled());
        QCOMPARE(rig.idleTicksDuringAnimation, 5); // 10000 twice, 10500, 11000, 11500
        QVERIFY(!rig.idleTouchedAnimation);
        QVERIFY(rig.shown() == frameOf("PC", 5));
        rig.advanceTo(12000);
        QCOMPARE(rig.shown(), whole("WAIT1"));
        rig.advanceTo(20000);
        QCOMPARE(rig.shown(), whole("WAIT2"));
        rig.advanceTo(20500);
        QCOMPARE(rig.shown(), whole("WAIT1"));
    }

    // A click closes the eyes at once; mid-strip only until the next frame, at rest until
    // the next idle tick.
    void clickBlinksBriefly() {
        Rig rig;
        rig.advanceTo(500);
        rig.animation.video("EAT2");
        rig.advanceTo(1200); // frames 0 and 1 shown
        rig.animation.Image2Click();
        QCOMPARE(rig.shown(), whole("WAIT2"));
        rig.advanceTo(1399);
        QCOMPARE(rig.shown(), whole("WAIT2"));
        rig.advanceTo(1400);
        QVERIFY(rig.shown() == frameOf("EAT2", 2));
        rig.advanceTo(2300);
        QVERIFY(rig.shown() == frameOf("EAT2", 5));
        QVERIFY(!rig.timer1.isEnabled());

        rig.advanceTo(2600);
        rig.animation.Image2Click();
        QCOMPARE(rig.shown(), whole("WAIT2"));
        rig.advanceTo(2999);
        QCOMPARE(rig.shown(), whole("WAIT2"));
        rig.advanceTo(3000);
        QCOMPARE(rig.shown(), whole("WAIT1"));
    }

    // Held for the clock's frames, the blink and its end show with the clock's next tick
    // after theirs, on their own timers' phases; a click shows at once, a strip drops a
    // held picture, and with the clock stopped nothing waits.
    void restingPicturesWaitForTheClock() {
        Rig rig;
        bool ticking = true;
        rig.animation.holdRestingPictures([&] { return ticking; });
        rig.advanceTo(250);
        VirtualTimer& clock = rig.clock.makeTimer(1000, true); // ticks at x.250 s
        clock.onTimeout = [&] { rig.animation.drawHeld(); };
        rig.advanceTo(1250);
        QCOMPARE(rig.shown(), whole("WAIT1")); // the first idle picture, at 500, waited too
        const struct {
            std::uint64_t at;
            const char* picture;
        } steps[] = {{10000, "WAIT1"}, {10249, "WAIT1"}, {10250, "WAIT2"},
                     {10500, "WAIT2"}, {11249, "WAIT2"}, {11250, "WAIT1"}};
        for (const auto& step : steps) {
            rig.advanceTo(step.at);
            QCOMPARE(rig.shown(), whole(QString::fromLatin1(step.picture)));
        }
        QCOMPARE(rig.timer3.fired, 1u); // at 10000, its phase
        rig.animation.Image2Click();
        QCOMPARE(rig.shown(), whole("WAIT2"));

        rig.advanceTo(20100); // the blink at 20000 held
        rig.animation.video("PC");
        rig.advanceTo(20250);
        QCOMPARE(rig.shown(), whole("WAIT1"));
        rig.advanceTo(20400);
        QVERIFY(rig.shown() == frameOf("PC", 0));

        ticking = false;
        rig.advanceTo(30000);
        QCOMPARE(rig.shown(), whole("WAIT2"));
        rig.advanceTo(30500);
        QCOMPARE(rig.shown(), whole("WAIT1"));
    }

    // The idle timer sleeps whenever its tick would change nothing, and the picture is the
    // same at every millisecond as with a timer that never sleeps: through blinks, clicks,
    // strips cut short, a strip ending just before a blink and a click at a blink.
    void quietIdleTimerChangesNothing() {
        struct Event {
            std::uint64_t at;
            const char* video; // nullptr: a click
        };
        const Event script[] = {
            {3000, nullptr},  {3499, nullptr}, {8000, "EAT1"},   {8400, nullptr},
            {12250, "TV"},    {12750, "READ"}, {19900, "N1"},    {25100, nullptr},
            {30000, nullptr}, {30200, "RUN"},  {30300, nullptr},
        };
        Rig quiet;
        Rig always(false);
        std::size_t next = 0;
        std::uint64_t firedBeforeRest = 0;
        for (std::uint64_t t = 1; t <= 60000; ++t) {
            for (Rig* rig : {&quiet, &always}) {
                rig->advanceTo(t);
                for (std::size_t e = next; e < std::size(script) && script[e].at == t; ++e) {
                    if (script[e].video)
                        rig->animation.video(QString::fromLatin1(script[e].video));
                    else
                        rig->animation.Image2Click();
                }
            }
            while (next < std::size(script) && script[next].at == t)
                ++next;
            if (quiet.shown() != always.shown())
                QFAIL(qPrintable(QStringLiteral("pictures differ at %1 ms").arg(t)));
            if (t == 35000)
                firedBeforeRest = quiet.timer2.fired;
        }
        QCOMPARE(always.timer2.fired, 120u);
        QVERIFY2(quiet.timer2.fired < 20, qPrintable(QString::number(quiet.timer2.fired)));
        // At rest, one idle tick after each blink: 40500 and 50500.
        QCOMPARE(quiet.timer2.fired - firedBeforeRest, 2u);
        QVERIFY(quiet.timer2.isEnabled());
    }

    // Out of sight (minimised), neither the blink nor the clock wakes at all, nor the idle
    // timer after them; back in sight the clock shows the time at once and the pet blinks
    // at its old phase, the picture the same at every millisecond as in a window never hidden.
    void blinkAndClockSleepOutOfSight() {
        Rig hidden;
        Rig always;
        std::vector<std::uint64_t> timeShown;
        VirtualTimer& clock = hidden.clock.makeTimer(1000, true);
        clock.onTimeout = [&] { timeShown.push_back(hidden.clock.now()); };
        OutOfSight sight(hidden.timer3, clock, [&] { timeShown.push_back(hidden.clock.now()); });
        sight.follow(true, true);
        std::uint64_t blinksBefore = 0;
        std::uint64_t idleBefore = 0;
        for (std::uint64_t t = 1; t <= 41000; ++t) {
            hidden.advanceTo(t);
            always.advanceTo(t);
            if (t == 3000) {
                sight.follow(false, false);
                blinksBefore = hidden.timer3.fired;
                idleBefore = hidden.timer2.fired;
                timeShown.clear();
            } else if (t == 25250) {
                QVERIFY(timeShown.empty());
                QCOMPARE(hidden.timer3.fired, blinksBefore);
                QCOMPARE(hidden.timer2.fired, idleBefore);
                sight.follow(true, true);
                QCOMPARE(timeShown, std::vector<std::uint64_t>{25250});
            } else if (t > 25250 && hidden.shown() != always.shown()) {
                QFAIL(qPrintable(QStringLiteral("pictures differ at %1 ms").arg(t)));
            }
        }
        QCOMPARE(hidden.timer3.fired, blinksBefore + 2); // 30 s and 40 s
        QCOMPARE(hidden.shown(), whole("WAIT1"));
        QCOMPARE(timeShown.size(), 1u + 16u); // at once, then each second of its phase to 41 s
        QCOMPARE(timeShown[1], 26000u);
    }

    // On a screen with two device pixels to the pixel, every picture pixel becomes a 2 x 2
    // block of its own colour: no smoothing.
    void doubleDensityIsNearestNeighbour() {
        QImage board(100, 100, QImage::Format_RGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                board.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(128, 255, 255));
        PetPicture picture;
        picture.resize(100, 100);
        picture.setImage(board);

        QImage target(200, 200, QImage::Format_RGB32);
        target.setDevicePixelRatio(2);
        target.fill(Qt::red);
        picture.render(&target);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const QRgb want = board.pixel(x, y);
                for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                    if (target.pixel(2 * x + d.x(), 2 * y + d.y()) != want)
                        QFAIL(qPrintable(QStringLiteral("device pixel %1,%2")
                                             .arg(2 * x + d.x())
                                             .arg(2 * y + d.y())));
                }
            }
        }
    }

    // In the main window the three timers and a mouse click drive the picture.
    void mainWindowWiring() {
        TForm1 form;
        auto* picture = form.findChild<PetPicture*>(QStringLiteral("Image2"));
        QVERIFY(picture);
        QVERIFY(picture->isEmpty());
        const GameTimer& timer1 = form.windowTimer(WindowTimerId::Timer1);
        const GameTimer& timer2 = form.windowTimer(WindowTimerId::Timer2);
        QVERIFY(!timer2.isQuiet());
        form.tickNow(WindowTimerId::Timer2);
        QCOMPARE(rgb(picture->image()), whole("WAIT1"));
        QVERIFY(timer2.isQuiet());
        QVERIFY(!timer2.isArmed());
        QTest::mouseClick(picture, Qt::LeftButton);
        QCOMPARE(rgb(picture->image()), whole("WAIT2"));
        QVERIFY(timer2.isArmed());
        form.tickNow(WindowTimerId::Timer2);
        form.tickNow(WindowTimerId::Timer3);
        QCOMPARE(rgb(picture->image()), whole("WAIT2"));
        form.animation().video(QStringLiteral("RUN"));
        QVERIFY(timer1.isEnabled());
        form.tickNow(WindowTimerId::Timer1);
        QVERIFY(rgb(picture->image()) == frameOf("RUN", 0));
        form.tickNow(WindowTimerId::Timer3);
        QVERIFY(rgb(picture->image()) == frameOf("RUN", 0));
    }
};

ZORBIK_WINDOW_TEST_MAIN(AnimationTest)
#include "test_animation.moc"
