// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// No menu command starts while a box or dialog is open, whatever triggers it, and a submenu's
// widget and its entry always agree with the pet's availability.
#include "bridge/CoreText.h"
#include "support/ui/GameWindows.h"
#include "support/ui/ModalBoxes.h"
#include "support/ui/WindowTestMain.h"
#include "windows/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace zorbik;
using zorbik::test::buttonWithText;
using zorbik::test::whenModal;

namespace {

// The program's windows, with a slot of the test's own and every lockable item open.
struct Game : zorbik::test::GameWindows {
    QTemporaryDir dir;

    Game() {
        form.setSlotPath(dir.filePath(QStringLiteral("Save.reg")));
        for (const ItemInfo& item : kItems)
            form.state().setEnabled(item.id, true);
    }
};

// Everything a command could touch, in a form that compares.
QString snapshot(TForm1& form) {
    QStringList parts;
    for (const StatInfo& stat : kStats)
        parts << QString::number(form.state().get(stat.id));
    for (const ItemInfo& item : kItems)
        parts << QString::number(form.state().isEnabled(item.id));
    for (GameTimerId id : {GameTimerId::Timer4, GameTimerId::Timer5, GameTimerId::Timer8}) {
        const GameTimer& timer = form.gameTimer(id);
        parts << QStringLiteral("%1/%2").arg(timer.isEnabled()).arg(timer.period());
    }
    parts << zorbik::bridge::toQString(form.state().name());
    parts << QString::number(QFile::exists(form.slotPath()));
    return parts.join(u' ');
}

// Every item of the menu that does something when chosen.
QList<QAction*> commandActions(TForm1& form) {
    QList<QAction*> found;
    for (QAction* action : form.findChildren<QAction*>()) {
        if (!action->menu() && !action->isSeparator() && !action->objectName().isEmpty())
            found << action;
    }
    return found;
}

} // namespace

class CommandGateTest : public QObject {
    Q_OBJECT
private slots:
    // Each kind of box the game opens, with every command triggered from inside it: no stat,
    // flag, timer, name or file changes, and no second box opens. Once it is closed, the menu
    // works again.
    void nothingStartsWhileABoxIsOpen_data() {
        QTest::addColumn<QString>("opener");
        QTest::newRow("message") << "message";
        QTest::newRow("error") << "error";
        QTest::newRow("exit question") << "N39";
        QTest::newRow("save question") << "N34";
        QTest::newRow("load question") << "N37";
        QTest::newRow("name dialog") << "N32";
        QTest::newRow("settings") << "N43";
        QTest::newRow("about box") << "N24";
        QTest::newRow("credits") << "N42";
    }
    void nothingStartsWhileABoxIsOpen() {
        QFETCH(QString, opener);
        Game game;
        TForm1& form = game.form;
        form.show();
        const QList<QAction*> actions = commandActions(form);
        QVERIFY(actions.size() > 30);

        bool inside = false;
        bool nestedOpened = false;
        QString before;
        QString after;
        whenModal([&](QWidget* box) {
            inside = true;
            before = snapshot(form);
            // Should the gate fail, whatever it lets open is closed again and noted.
            QTimer guard;
            QObject::connect(&guard, &QTimer::timeout, [&] {
                QWidget* top = QApplication::activeModalWidget();
                if (top && top != box) {
                    nestedOpened = true;
                    static_cast<QDialog*>(top)->reject();
                }
            });
            guard.start(5);
            QVERIFY(!form.acceptsCommands());
            for (QAction* action : actions)
                action->trigger();
            // A trigger queued before the box opened runs only now, inside its loop.
            QMetaObject::invokeMethod(form.action("N31"), &QAction::trigger, Qt::QueuedConnection);
            QCoreApplication::processEvents();
            after = snapshot(form);
            guard.stop();
            if (auto* message = qobject_cast<QMessageBox*>(box)) {
                if (QAbstractButton* no = buttonWithText(message, QStringLiteral("Нет")))
                    no->click();
                else
                    message->accept();
            } else {
                static_cast<QDialog*>(box)->reject();
            }
        });
        if (opener == u"message")
            form.rules().showMessage("Программист вырос");
        else if (opener == u"error")
            ui::showError(&form, QStringLiteral("Failed to set data for 'Name'"));
        else
            form.action(opener.toUtf8().constData())->trigger();

        QVERIFY(inside);
        QCOMPARE(after, before);
        QVERIFY(!nestedOpened);
        QVERIFY(!form.gameOver());
        QVERIFY(form.acceptsCommands());
        const int hungry = form.state().get(StatId::hungry);
        form.action("N9")->trigger();
        QCOMPARE(form.state().get(StatId::hungry), hungry + 1);
    }

    // A lesson under a grey submenu, or during the learning cooldown, does nothing when its
    // action is triggered directly, as a screen reader would.
    void lockedPathIgnoresItsAction() {
        TForm1 form;
        form.state().setEnabled(ItemId::N17, false);
        form.action("DOS1")->trigger();
        QCOMPARE(form.state().get(StatId::know), 0);
        form.action("N15")->trigger();
        QCOMPARE(form.state().get(StatId::know), 4);
        form.action("N15")->trigger(); // "Обучать" is locked for the cooldown now
        QCOMPARE(form.state().get(StatId::know), 4);
        QVERIFY(!form.state().lessonDone(LessonId::DOS1));
    }

    // F10, or Alt pressed and released alone, gives the menu bar the keys on "Файл" without
    // opening it; arrows and Enter then play a command, and Esc leaves.
    void keyboardPlaysACommand_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("F10") << int(Qt::Key_F10);
        QTest::newRow("Alt") << int(Qt::Key_Alt);
    }
    void keyboardPlaysACommand() {
        QFETCH(int, key);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QMenuBar* bar = form.menuBar();
        QTest::keyClick(&form, Qt::Key(key));
        QTRY_COMPARE(bar->activeAction(), form.menu("N25")->menuAction());
        QVERIFY(!form.menu("N25")->isVisible());
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!bar->activeAction());

        // "Кушать" › "Пить" › "Чай": right once, open, down to "Пить", in, down to "Чай".
        QTest::keyClick(&form, Qt::Key(key));
        QTRY_VERIFY(bar->activeAction());
        QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Down);
        QMenu* eat = form.menu("N2");
        QTRY_VERIFY(eat->isVisible());
        QTest::keyClick(eat, Qt::Key_Down);
        QTest::keyClick(eat, Qt::Key_Right);
        QMenu* drink = form.menu("N4");
        QTRY_VERIFY(drink->isVisible());
        QTest::keyClick(drink, Qt::Key_Down);
        QCOMPARE(drink->activeAction(), form.action("N9"));
        QTest::keyClick(drink, Qt::Key_Return);
        QTRY_COMPARE(form.state().get(StatId::hungry), 51);
        QCOMPARE(form.state().get(StatId::nastr), 51);
    }

    // A submenu's widget and its entry both follow the pet, from the start on.
    void submenuWidgetAndEntryAgree() {
        TForm1 form;
        for (const char* name : {"N13", "N17", "N19", "N20"}) {
            const ItemId id = [name] {
                for (const ItemInfo& item : kItems) {
                    if (qstrcmp(item.objectName, name) == 0)
                        return item.id;
                }
                return ItemId::N13;
            }();
            QMenu* menu = form.menu(name);
            for (bool enabled : {form.state().isEnabled(id), true, false, true}) {
                form.state().setEnabled(id, enabled);
                QCOMPARE(menu->isEnabled(), enabled);
                QCOMPARE(menu->menuAction()->isEnabled(), enabled);
            }
        }
        TForm1 fresh;
        for (const char* name : {"N17", "N19", "N20"}) {
            QVERIFY2(!fresh.menu(name)->isEnabled(), name);
            QVERIFY2(!fresh.menu(name)->menuAction()->isEnabled(), name);
        }
        QVERIFY(fresh.menu("N13")->isEnabled());
        // A grey menu greys nothing inside it of its own accord.
        QVERIFY(fresh.menu("N18")->isEnabled());
        QVERIFY(fresh.menu("N18")->menuAction()->isEnabled());
        fresh.state().setEnabled(ItemId::N19, true);
        QVERIFY(fresh.menu("N19")->isEnabled());
        QVERIFY(fresh.menu("N19")->menuAction()->isEnabled());
    }
};

ZORBIK_WINDOW_TEST_MAIN(CommandGateTest)
#include "test_command_gate.moc"
