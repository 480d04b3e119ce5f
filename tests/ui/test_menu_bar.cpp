// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The menu bar shows its current item: F10 or a lone Alt highlight "Файл" at once, the arrows
// move the highlight, Esc clears it.
#include "Unit1.h"
#include "widgets/GameLook.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// The share of an item's pixels in the highlight colour.
double highlighted(QMenuBar* bar, QAction* item) {
    const QImage image = bar->grab(bar->actionGeometry(item)).toImage();
    const QRgb mark = bar->palette().highlight().color().rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (mark & 0xffffff);
    return double(count) / (image.width() * image.height());
}

} // namespace

class MenuBarTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { zorbik::ui::setUpApplication(); }

    void keyboardModeShowsTheCurrentItem_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("F10") << int(Qt::Key_F10);
        QTest::newRow("Alt") << int(Qt::Key_Alt);
    }
    void keyboardModeShowsTheCurrentItem() {
        QFETCH(int, key);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QMenuBar* bar = form.menuBar();
        QAction* file = form.menu("N25")->menuAction();
        QAction* eat = form.menu("N2")->menuAction();
        QCOMPARE(highlighted(bar, file), 0.0);

        QTest::keyClick(&form, Qt::Key(key));
        QTRY_COMPARE(bar->activeAction(), file);
        QVERIFY(!form.menu("N25")->isVisible());
        QVERIFY2(highlighted(bar, file) > 0.5, "Файл is not drawn highlighted");
        QCOMPARE(highlighted(bar, eat), 0.0);

        QTest::keyClick(bar, Qt::Key_Right);
        QTRY_COMPARE(bar->activeAction(), eat);
        QCOMPARE(highlighted(bar, file), 0.0);
        QVERIFY(highlighted(bar, eat) > 0.5);
        QTest::keyClick(bar, Qt::Key_Left);
        QTRY_COMPARE(bar->activeAction(), file);
        QVERIFY(highlighted(bar, file) > 0.5);

        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!bar->activeAction());
        QCOMPARE(highlighted(bar, file), 0.0);
    }

    // Down or Enter opens the current item's menu, which stays highlighted on the bar.
    void downOrEnterOpens_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void downOrEnterOpens() {
        QFETCH(int, key);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QMenuBar* bar = form.menuBar();
        QTest::keyClick(&form, Qt::Key_F10);
        QTRY_VERIFY(bar->activeAction());
        QTest::keyClick(bar, Qt::Key(key));
        QTRY_VERIFY(form.menu("N25")->isVisible());
        QVERIFY(highlighted(bar, form.menu("N25")->menuAction()) > 0.5);
        QTest::keyClick(form.menu("N25"), Qt::Key_Escape);
        QTRY_VERIFY(!form.menu("N25")->isVisible());
    }
};

QTEST_MAIN(MenuBarTest)
#include "test_menu_bar.moc"
