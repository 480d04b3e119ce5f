// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The menu bar shows its current item: F10 or a lone Alt highlight "Файл" at once, the arrows
// move the highlight, Esc clears it.
#include "support/ui/WindowTestMain.h"
#include "windows/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <utility>

namespace {

// The share of the pixels in the colour.
double share(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour.rgb() & 0xffffff);
    return double(count) / (image.width() * image.height());
}

// The lightest pixel within the item's frame, where its caption is.
int lightest(const QImage& image) {
    const int frame = qCeil(2 * image.devicePixelRatio());
    int most = 0;
    for (int y = frame; y < image.height() - frame; ++y)
        for (int x = frame; x < image.width() - frame; ++x)
            most = std::max(most, qGray(image.pixel(x, y)));
    return most;
}

QColor highlight(QMenuBar* bar) {
    return bar->palette().color(QPalette::Active, QPalette::Highlight);
}

// As the bar would draw the item now.
QImage drawn(QMenuBar* bar, QAction* item) {
    return bar->grab(bar->actionGeometry(item)).toImage();
}

// The share of an item's pixels in the highlight colour.
double highlighted(QMenuBar* bar, QAction* item) {
    return share(drawn(bar, item), highlight(bar));
}

// As the item is on the screen: what the bar has drawn so far.
double shownHighlighted(QMenuBar* bar, QAction* item) {
    const QRect area(bar->mapTo(bar->window(), bar->actionGeometry(item).topLeft()),
                     bar->actionGeometry(item).size());
    const QImage shown =
        bar->screen()
            ->grabWindow(bar->window()->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage();
    return share(shown, highlight(bar));
}

// The offscreen platform does not turn a moved cursor into a move event.
void hover(QMenuBar* bar, QAction* item) {
    const QPointF at = bar->actionGeometry(item).center();
    QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
}

// Holds the keys from the window system and hands them back in order when released, as Qt's
// bridge to a screen reader does until the reader has looked at each one.
class KeysHeldBack : public QObject {
public:
    KeysHeldBack() { qApp->installEventFilter(this); }
    ~KeysHeldBack() override {
        for (const auto& held : std::as_const(held_))
            delete held.second;
    }

    void release() {
        qApp->removeEventFilter(this);
        for (const auto& [target, key] : std::as_const(held_)) {
            if (target)
                QCoreApplication::postEvent(target, key);
            else
                delete key;
        }
        held_.clear();
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        held_.append(
            {target, new QKeyEvent(key->type(), key->key(), key->modifiers(), key->text())});
        return true;
    }

private:
    QList<std::pair<QPointer<QObject>, QKeyEvent*>> held_;
};

} // namespace

class MenuBarTest : public QObject {
    Q_OBJECT
private slots:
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

    // Esc then F10, both still held for a screen reader: F10 waits its turn, so the Esc does
    // not close the bar it opens.
    void menuKeyKeepsItsPlaceBehindHeldKeys() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        KeysHeldBack bridge;
        QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
        QTest::keyClick(form.windowHandle(), Qt::Key_F10);
        bridge.release();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(form.menuBar()->activeAction(), form.menu("N25")->menuAction());
    }

    // A grey item that the keys or the pointer reach is lit as any other, its menu still
    // unavailable.
    void greyItemIsLit_data() {
        QTest::addColumn<bool>("byPointer");
        QTest::newRow("keys") << false;
        QTest::newRow("pointer") << true;
    }
    void greyItemIsLit() {
        QFETCH(bool, byPointer);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QMenuBar* bar = form.menuBar();
        QMenu* lessons = form.menu("N13");
        QAction* treat = form.menu("N10")->menuAction();
        lessons->setEnabled(false);
        lessons->menuAction()->setEnabled(false);
        if (byPointer) {
            hover(bar, treat);
            QTRY_COMPARE(bar->activeAction(), treat);
        } else {
            QTest::keyClick(&form, Qt::Key_F10);
            QTRY_VERIFY(bar->activeAction());
            QTest::keyClick(bar, Qt::Key_Right);
            QTest::keyClick(bar, Qt::Key_Right);
            QTRY_COMPARE(bar->activeAction(), treat);
        }
        const QImage litTreat = drawn(bar, treat);
        const double lit = share(litTreat, highlight(bar));
        QVERIFY(lit > 0.5);
        QTRY_VERIFY(shownHighlighted(bar, treat) > lit * 0.8);

        if (byPointer)
            hover(bar, lessons->menuAction());
        else
            QTest::keyClick(bar, Qt::Key_Right);
        QTRY_COMPARE(bar->activeAction(), lessons->menuAction());
        QVERIFY(!lessons->isVisible());
        QTRY_COMPARE(shownHighlighted(bar, treat), 0.0);
        QVERIFY2(highlighted(bar, lessons->menuAction()) > lit * 0.8,
                 "the grey Обучать is not drawn highlighted");
        QTRY_VERIFY2(shownHighlighted(bar, lessons->menuAction()) > lit * 0.8,
                     "the grey Обучать is not shown highlighted");
        // Its caption stays grey on the highlight: nothing in it is lighter than grey text.
        const int greyText = qGray(bar->palette().color(QPalette::Disabled, QPalette::Text).rgb());
        QVERIFY(lightest(litTreat) > greyText + 8);
        QVERIFY(lightest(drawn(bar, lessons->menuAction())) <= greyText + 1);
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

ZORBIK_WINDOW_TEST_MAIN(MenuBarTest)
#include "test_menu_bar.moc"
