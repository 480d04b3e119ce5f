// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The game's timers grey and light items while the player is in the menus by keys: the bar
// keeps its current item and answers the next key, and a menu opens alone, with nothing of an
// earlier visit left in it.
#include "support/ui/WindowTestMain.h"
#include "windows/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <initializer_list>

using namespace zorbik;

namespace {

// Keys go where a real keyboard's would: to the open menu, else to the focus.
void keys(TForm1& form, std::initializer_list<Qt::Key> names) {
    for (Qt::Key name : names) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &form, name);
    }
}

// Returns once a submenu that the menu meant to open on its style's delay would be open: a
// timer started now with twice that delay fires after the menu's own, however late the
// machine runs them, for timers are served in the order they fall due.
void afterSubmenuDelay(QMenu& menu) {
    const int delay = menu.style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay, nullptr, &menu);
    QEventLoop loop;
    QTimer::singleShot(2 * std::max(delay, 1), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::processEvents(); // the popup's own show, posted by its timer
}

QStringList openMenus(TForm1& form) {
    QStringList open;
    for (QMenu* menu : form.findChildren<QMenu*>())
        if (menu->isVisible())
            open.append(menu->objectName());
    open.sort();
    return open;
}

// The offscreen platform leaves a closed popup as the active window; a desktop gives the
// activation back to the main window, as this does.
void backToWindow(TForm1& form) {
    if (QApplication::activeWindow() != &form)
        QApplication::setActiveWindow(&form);
}

// The same share of highlight as test_menu_bar's.
bool drawnCurrent(QMenuBar* bar, QAction* item) {
    const QImage image = bar->grab(bar->actionGeometry(item)).toImage();
    const QRgb mark = bar->palette().highlight().color().rgb() & 0xffffff;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == mark;
    return count * 2 > image.width() * image.height();
}

} // namespace

class MenusUnderTimersTest : public QObject {
    Q_OBJECT
private slots:
    // The learning cooldown ends with the bar on the grey "Обучать", or with another menu
    // open from the bar: the same item stays current, drawn so, and the arrows go on.
    void barKeepsItsItemWhenTheCooldownEnds_data() {
        QTest::addColumn<bool>("menuOpen");
        QTest::newRow("on the grey item") << false;
        QTest::newRow("a menu open") << true;
    }
    void barKeepsItsItemWhenTheCooldownEnds() {
        QFETCH(bool, menuOpen);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QMenuBar* bar = form.menuBar();
        QAction* lessons = form.menu("N13")->menuAction();
        QAction* fun = form.menu("N26")->menuAction();
        form.rules().choose(CommandId::N15); // "Читать": "Обучать" is grey for the cooldown
        QVERIFY(!lessons->isEnabled());
        keys(form, {Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right});
        QCOMPARE(bar->activeAction(), lessons);
        if (menuOpen) {
            keys(form, {Qt::Key_Right, Qt::Key_Down});
            QTRY_VERIFY(form.menu("N26")->isVisible());
        }
        QAction* current = bar->activeAction();

        form.tickNow(GameTimerId::Timer5);
        QVERIFY(lessons->isEnabled());
        QCOMPARE(bar->activeAction(), current);
        QVERIFY2(drawnCurrent(bar, current), "the current item is no longer drawn so");
        QCOMPARE(openMenus(form), menuOpen ? QStringList{"N26"} : QStringList{});

        // The arrows still move; "Обучать" now opens.
        if (menuOpen) {
            keys(form, {Qt::Key_Left});
            QTRY_COMPARE(openMenus(form), QStringList{"N13"});
        } else {
            keys(form, {Qt::Key_Right});
            QCOMPARE(bar->activeAction(), fun);
            keys(form, {Qt::Key_Left, Qt::Key_Down});
            QTRY_COMPARE(openMenus(form), QStringList{"N13"});
        }
        QCOMPARE(bar->activeAction(), lessons);
        QCOMPARE(form.menu("N13")->activeAction(), form.menu("N14")->menuAction());
        keys(form, {Qt::Key_Escape, Qt::Key_Escape});
        QTRY_VERIFY(!bar->activeAction());
    }

    // The same with the mouse: a menu opened by a click stays the bar's, so a second click on
    // its title closes it.
    void barKeepsTheMenuOpenedByTheMouse() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QMenuBar* bar = form.menuBar();
        QAction* eat = form.menu("N2")->menuAction();
        form.rules().choose(CommandId::N15);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(eat).center());
        QTRY_COMPARE(openMenus(form), QStringList{"N2"});
        form.tickNow(GameTimerId::Timer5);
        QCOMPARE(bar->activeAction(), eat);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(eat).center());
        QTRY_VERIFY(openMenus(form).isEmpty());
    }

    // The walk's cooldown ends with "Гулять" current in its open menu: it lights up there,
    // and Enter takes the walk.
    void walkLightsUpUnderTheKeys() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.rules().choose(CommandId::N33);
        QAction* walk = form.action("N33");
        QVERIFY(!walk->isEnabled());
        keys(form,
             {Qt::Key_F10, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down});
        QMenu* fun = form.menu("N26");
        QTRY_VERIFY(fun->isVisible());
        QCOMPARE(fun->activeAction(), walk);
        form.tickNow(GameTimerId::Timer8);
        QVERIFY(walk->isEnabled());
        QCOMPARE(fun->activeAction(), walk);
        QCOMPARE(form.menuBar()->activeAction(), fun->menuAction());
        const int health = form.state().get(StatId::health);
        keys(form, {Qt::Key_Return});
        QTRY_COMPARE(form.state().get(StatId::health), health + 1);
        QVERIFY(!walk->isEnabled());
        QVERIFY(openMenus(form).isEmpty());
    }

    // A lesson taken three menus deep ("Знания по ПК" › "ОС" › "DOS") greys "Обучать" as its
    // menus close. Opened again once the cooldown is over, "Обучать" opens alone, on its first
    // item, and the keys act on what is open.
    void lessonsMenuOpensAlone() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.state().setEnabled(ItemId::N17, true); // as after "Писать" twice
        for (int taking = 1; taking <= 2; ++taking) {
            keys(form, {Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down,
                        Qt::Key_Down, Qt::Key_Right, Qt::Key_Right});
            QCOMPARE(openMenus(form), (QStringList{"N13", "N17", "N18"}));
            keys(form, {Qt::Key_Return});
            QTRY_VERIFY(openMenus(form).isEmpty());
            QTRY_COMPARE(form.state().get(StatId::know), 4 * taking);
            for (QMenu* menu : form.findChildren<QMenu*>())
                QVERIFY2(!menu->activeAction(), qPrintable(menu->objectName() + " keeps an item"));
            backToWindow(form);
            form.tickNow(GameTimerId::Timer5);

            keys(form, {Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down});
            QTRY_COMPARE(openMenus(form), QStringList{"N13"});
            QCOMPARE(QApplication::activePopupWidget(), form.menu("N13"));
            QCOMPARE(form.menu("N13")->activeAction(), form.menu("N14")->menuAction());
            QSignalSpy opened(form.menu("N14"), &QMenu::aboutToShow);
            afterSubmenuDelay(*form.menu("N13"));
            QCOMPARE(opened.count(), 0);
            QCOMPARE(openMenus(form), QStringList{"N13"});
            keys(form, {Qt::Key_Escape, Qt::Key_Escape});
            QTRY_VERIFY(!form.menuBar()->activeAction());
        }
        // "Windows" opened after the second DOS, in its place.
        QVERIFY(form.action("Windows1")->isEnabled());
        QVERIFY(!form.action("DOS1")->isEnabled());
    }
};

ZORBIK_WINDOW_TEST_MAIN(MenusUnderTimersTest)
#include "test_menus_under_timers.moc"
