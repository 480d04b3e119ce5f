// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// Hints on the virtual clock: a control's hint shows after the pointer has rested on it for
// 0.5 s and goes 2.5 s later. The figures are written out here, not taken from the game.
#include "support/VirtualClock.h"
#include "support/ui/GameWindows.h"
#include "widgets/GameLook.h"
#include "widgets/Hints.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QtTest>

using namespace zorbik;

namespace {

constexpr int kDelay = 500;
constexpr int kStay = 2500;

// Two hinted labels and a plain one side by side, with hints on a virtual clock.
struct Fixture {
    QWidget window;
    QLabel* first = new QLabel(QStringLiteral("один"), &window);
    QLabel* second = new QLabel(QStringLiteral("два"), &window);
    QLabel* plain = new QLabel(QStringLiteral("три"), &window);
    test::VirtualClock clock;
    test::VirtualTimer& wait = clock.makeTimer(1, true);
    test::VirtualTimer& stay = clock.makeTimer(1, true);
    ui::Hints hints{wait, stay};

    Fixture() {
        wait.onTimeout = [this] { hints.waited(); };
        stay.onTimeout = [this] { hints.stayed(); };
        window.resize(300, 60);
        int x = 0;
        for (QLabel* label : {first, second, plain}) {
            label->setGeometry(x, 10, 80, 30);
            x += 100;
        }
        ui::setHint(first, QStringLiteral("Первый"));
        ui::setHint(second, QStringLiteral("Второй"));
    }
    void over(QWidget* widget, QPoint at = {20, 10}) { QTest::mouseMove(widget, at); }
    QString up() const { return QToolTip::isVisible() ? QToolTip::text() : QString(); }
};

} // namespace

class HintsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::setUpApplication(); }

    void showsAfterTheRestAndGoesAfterItsTime() {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.over(f.first);
        f.clock.advance(kDelay - 1);
        QCOMPARE(f.hints.shown(), nullptr);
        QVERIFY(!QToolTip::isVisible());
        f.clock.advance(1);
        QCOMPARE(f.hints.shown(), f.first);
        QCOMPARE(f.up(), QStringLiteral("Первый"));
        f.clock.advance(kStay - 1);
        QCOMPARE(f.up(), QStringLiteral("Первый"));
        f.clock.advance(1);
        QCOMPARE(f.hints.shown(), nullptr);
        QTRY_VERIFY(!QToolTip::isVisible());
        // Not again while the pointer stays on the control, however long it moves there.
        f.over(f.first, {30, 12});
        f.clock.advance(10 * kStay);
        QCOMPARE(f.hints.shown(), nullptr);
        // Back after leaving it.
        f.over(f.plain);
        f.over(f.first);
        f.clock.advance(kDelay);
        QCOMPARE(f.hints.shown(), f.first);
    }

    // The rest starts again with each move and on each control; a control without a hint,
    // a click or a key puts none up.
    void theRestIsThePointersLastStop() {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.over(f.first);
        f.clock.advance(kDelay - 100);
        f.over(f.first, {40, 15});
        f.clock.advance(kDelay - 1);
        QCOMPARE(f.hints.shown(), nullptr);
        f.over(f.second);
        f.clock.advance(kDelay - 1);
        QCOMPARE(f.hints.shown(), nullptr);
        f.clock.advance(1);
        QCOMPARE(f.hints.shown(), f.second);
        QCOMPARE(f.up(), QStringLiteral("Второй"));

        // Moving within the control keeps the hint up for its time from when it showed.
        f.clock.advance(kStay / 2);
        f.over(f.second, {50, 20});
        f.clock.advance(kStay - kStay / 2);
        QCOMPARE(f.hints.shown(), nullptr);

        f.over(f.plain);
        f.clock.advance(10 * kStay);
        QCOMPARE(f.hints.shown(), nullptr);

        f.over(f.first);
        f.clock.advance(kDelay);
        QCOMPARE(f.hints.shown(), f.first);
        QTest::mouseClick(f.first, Qt::LeftButton, {}, {20, 10});
        QCOMPARE(f.hints.shown(), nullptr);
        f.over(f.second);
        f.clock.advance(kDelay / 2);
        QTest::keyClick(&f.window, Qt::Key_A);
        f.clock.advance(10 * kStay);
        QCOMPARE(f.hints.shown(), nullptr);
    }

    // Qt's own timing shows nothing by itself: with the virtual clock stopped, the tool-tip
    // event Qt sends once its wake-up delay is over brings no hint.
    void qtShowsNoHintOfItsOwn() {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.over(f.first);
        const QPoint at{20, 10};
        QHelpEvent wokeUp(QEvent::ToolTip, at, f.first->mapToGlobal(at));
        QApplication::sendEvent(f.first, &wokeUp);
        QCoreApplication::processEvents();
        QVERIFY(!QToolTip::isVisible());
        QCOMPARE(f.hints.shown(), nullptr);
    }

    // The main window's hinted controls and their hints.
    void theMainWindowsHints() {
        test::GameWindows game;
        test::VirtualClock clock;
        test::VirtualTimer& wait = clock.makeTimer(1, true);
        test::VirtualTimer& stay = clock.makeTimer(1, true);
        ui::Hints hints(wait, stay);
        wait.onTimeout = [&] { hints.waited(); };
        stay.onTimeout = [&] { hints.stayed(); };
        game.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game.form));
        const struct {
            const char* control;
            const char* hint;
        } cases[] = {
            {"Image2", "Это ваш питомец"},
            {"Label9", "Время по часам компьютера"},
            {"hungry", "Сытость в процентах от нормы"},
            {"len", "Лень : проценты до бездельника "},
        };
        for (const auto& c : cases) {
            auto* control = game.form.findChild<QWidget*>(QLatin1String(c.control));
            QVERIFY2(control, c.control);
            QTest::mouseMove(control, QPoint(3, 3));
            clock.advance(kDelay);
            QCOMPARE(hints.shown(), control);
            QCOMPARE(QToolTip::text(), QString::fromUtf8(c.hint));
            clock.advance(kStay);
            QCOMPARE(hints.shown(), nullptr);
        }
    }
};

QTEST_MAIN(HintsTest)
#include "test_hints.moc"
