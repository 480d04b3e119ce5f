// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// What a screen reader is given: grey menu items the keys stop on but cannot choose or open,
// the gauges' news, names and texts read aloud. (The events that carry them reach a reader
// only through the desktop's bridge; tests/a11y checks those.)
#include "support/ui/GameWindows.h"
#include "support/ui/ModalBoxes.h"
#include "support/ui/WindowTestMain.h"
#include "widgets/BarGauge.h"
#include "widgets/GaugeNews.h"
#include "widgets/ReadAloud.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>

using namespace zorbik;

namespace {

QString nameOf(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<none>");
}

// What a reader hears of the latest notice: the name of the object it appeared on.
QString heard(const GaugeNews* news) {
    return news->latest() ? nameOf(news->latest()) : QStringLiteral("<none>");
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT
private slots:
    // Down from "Основные знания" stops on the grey "Знания по ПК"; Enter and Right leave
    // its submenu shut and change nothing; Left out of a submenu goes back to its entry.
    void greyItemIsLitButNeverOpens() {
        test::GameWindows game;
        TForm1& form = game.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QMenuBar* bar = form.menuBar();
        QTest::keyClick(&form, Qt::Key_F10);
        QTRY_VERIFY(bar->activeAction());
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Down);
        QMenu* lessons = form.menu("N13");
        QTRY_VERIFY(lessons->isVisible());
        QCOMPARE(lessons->activeAction(), form.menu("N14")->menuAction());
        QTest::keyClick(lessons, Qt::Key_Down);
        QAction* grey = form.menu("N17")->menuAction();
        QCOMPARE(lessons->activeAction(), grey);
        QVERIFY(!grey->isEnabled());

        // A submenu opens at once on a key, or after the style's delay on the pointer; once
        // the events due by then are handled it is open, or it does not open at all.
        const auto settle = [&] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        };
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Right, Qt::Key_Enter}) {
            QTest::keyClick(lessons, key);
            settle();
            QVERIFY2(!form.menu("N17")->isVisible(), "the grey submenu opened");
            QVERIFY(lessons->isVisible());
            QCOMPARE(lessons->activeAction(), grey);
        }
        // A click on it does nothing either.
        QTest::mouseClick(lessons, Qt::LeftButton, {}, lessons->actionGeometry(grey).center());
        settle();
        QVERIFY(!form.menu("N17")->isVisible());

        QTest::keyClick(lessons, Qt::Key_Up);
        QTest::keyClick(lessons, Qt::Key_Right);
        QMenu* basics = form.menu("N14");
        QTRY_VERIFY(basics->isVisible());
        QTest::keyClick(basics, Qt::Key_Left);
        QTRY_VERIFY(!basics->isVisible());
        QCOMPARE(lessons->activeAction(), basics->menuAction());
        QTest::keyClick(lessons, Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        QCOMPARE(form.state().get(StatId::know), 0);
    }

    // One notice per command, each gauge by its caption with its value as drawn; gauges that
    // did not change are not in it.
    void gaugesTellTheirNews() {
        test::GameWindows game;
        TForm1& form = game.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* news = form.findChild<GaugeNews*>();
        QVERIFY(news);
        QCOMPARE(nameOf(form.gauge(StatId::hungry)), QStringLiteral("Сытость"));
        form.rules().choose(CommandId::N9); // "Чай"
        QTRY_COMPARE(heard(news), QStringLiteral("Сытость 51%. Настроение 51%."));
        form.rules().choose(CommandId::N15); // "Читать"
        QTRY_COMPARE(heard(news), QStringLiteral("Знания 4%. Лень 29%. Настроение 50%."));
        QVERIFY(!news->latest()->isVisible());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(news->latest());
        QCOMPARE(face->role(), QAccessible::Notification);
        // The panel around the gauges is the status bar a screen reader leaves quiet.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(form.gauge(StatId::ves)->parentWidget())->role(),
            QAccessible::StatusBar);
    }

    // What only time changes is heard in the same notice: a cooldown's end, a branch of
    // lessons opened, and a vital gauge turning red as a warning (once, as it turns).
    void timeIsHeard() {
        test::GameWindows game;
        TForm1& form = game.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* news = form.findChild<GaugeNews*>();
        form.rules().choose(CommandId::N15); // "Читать"
        QTRY_COMPARE(heard(news), QStringLiteral("Знания 4%. Лень 29%. Настроение 49%."));
        form.tickNow(GameTimerId::Timer5);
        QTRY_COMPARE(heard(news), QStringLiteral("Снова можно обучать."));
        form.rules().choose(CommandId::N15);
        QTRY_COMPARE(heard(news), QStringLiteral("Знания 8%. Лень 28%. Настроение 48%. "
                                                 "Открыт новый урок: Писать."));
        form.rules().choose(CommandId::N33); // "Гулять"
        QTRY_VERIFY(heard(news).startsWith(QStringLiteral("Здоровье")));
        form.tickNow(GameTimerId::Timer8);
        QTRY_COMPARE(heard(news), QStringLiteral("Снова можно гулять."));

        form.state().set(StatId::nastr, 31);
        QTRY_COMPARE(heard(news), QStringLiteral("Настроение 31%."));
        form.tickNow(GameTimerId::Timer4); // aging: 26%, red now
        QTRY_COMPARE(heard(news),
                     QStringLiteral("Сытость 45%. Внимание! Настроение 26%. Выращен на 1%."));
        form.tickNow(GameTimerId::Timer4);
        QTRY_COMPARE(heard(news), QStringLiteral("Сытость 40%. Настроение 21%. Выращен на 2%."));
        form.state().set(StatId::nastr, 60);
        QTRY_COMPARE(heard(news), QStringLiteral("Настроение 60%."));
        form.state().set(StatId::nastr, 20);
        QTRY_COMPARE(heard(news), QStringLiteral("Внимание! Настроение 20%."));

        // A submenu opened is told as a branch.
        form.state().setEnabled(ItemId::N17, true);
        QTRY_COMPARE(heard(news), QStringLiteral("Открыт новый раздел: Знания по ПК."));
    }

    // Read again on asking, the status bar says whether teaching and walking are open or in
    // how many seconds they will be, and the latest notice; under it each gauge reads itself
    // by caption and value, and the captions are not read again on their own.
    void statusIsReadOnAsking() {
        test::GameWindows game;
        TForm1& form = game.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* panel = form.gauge(StatId::ves)->parentWidget();
        const QString start = nameOf(panel);
        QCOMPARE(start, QStringLiteral("Можно обучать. Можно гулять."));
        QCOMPARE(nameOf(form.gauge(StatId::ves)), QStringLiteral("Вес"));
        for (QLabel* caption : panel->findChildren<QLabel*>()) {
            if (caption->buddy())
                QVERIFY2(QAccessible::queryAccessibleInterface(caption)->state().invisible,
                         qPrintable(caption->text()));
        }
        auto* news = form.findChild<GaugeNews*>();
        form.rules().choose(CommandId::N15); // "Читать": 150 s to wait
        form.rules().choose(CommandId::N33); // "Гулять": 50 s
        QTRY_VERIFY(heard(news).contains(QStringLiteral("Здоровье 91%.")));
        const QString status = nameOf(panel);
        QVERIFY2(status.contains(QRegularExpression(QStringLiteral(
                     "Обучать можно через 1(50|49) с\\. "
                     "Гулять можно через (50|49) с\\. Последнее: Знания 4%.* Здоровье 91%"))),
                 qPrintable(status));
    }

    // A save is heard, "Игра записана.", and nothing new shows.
    void saveIsHeard() {
        QTemporaryDir dir;
        test::GameWindows game;
        TForm1& form = game.form;
        form.setSlotPath(dir.filePath(QStringLiteral("Save.reg")));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* news = form.findChild<GaugeNews*>();
        test::whenModal([](QWidget* box) {
            test::buttonWithText(qobject_cast<QMessageBox*>(box), QStringLiteral("Да"))->click();
        });
        form.action("N34")->trigger();
        QTRY_COMPARE(heard(news), QStringLiteral("Игра записана."));
        QVERIFY(!news->latest()->isVisible());
        QVERIFY(QFile::exists(form.slotPath()));
    }

    // A reader that lags reads a notice after the next has come: each notice keeps its words
    // on the object it appeared on, and the next appears on another.
    void quickNoticesKeepTheirWords() {
        test::GameWindows game;
        TForm1& form = game.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* news = form.findChild<GaugeNews*>();
        form.state().setLessonDone(LessonId::N15, true);
        form.rules().choose(CommandId::N15); // the second "Читать"
        const QString lesson =
            QStringLiteral("Знания 4%. Лень 29%. Настроение 49%. Открыт новый урок: Писать.");
        QTRY_COMPARE(heard(news), lesson);
        QWidget* first = news->latest();
        form.tickNow(GameTimerId::Timer4);
        QTRY_COMPARE(heard(news), QStringLiteral("Сытость 45%. Настроение 44%. Выращен на 1%."));
        QVERIFY(news->latest() != first);
        QCOMPARE(nameOf(first), lesson);
    }

    // Every caption labels its control for the reader, and names it.
    void captionsLabelTheirControls() {
        test::GameWindows game;
        const auto labelled = [](QWidget* window, const char* control, const QString& caption) {
            auto* widget = window->findChild<QWidget*>(QString::fromLatin1(control));
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            QCOMPARE(face->text(QAccessible::Name), caption);
            const auto labels = face->relations(QAccessible::Label);
            QVERIFY2(labels.size() == 1, control);
            QCOMPARE(labels.first().first->text(QAccessible::Name), caption);
        };
        const std::pair<const char*, const char*> gauges[] = {
            {"ves", "Вес"},  {"hungry", "Сытость"},   {"know", "Знания"},  {"health", "Здоровье"},
            {"len", "Лень"}, {"nastr", "Настроение"}, {"kind", "Доброта"}, {"age", "Выращен на"}};
        for (const auto& [gauge, caption] : gauges)
            labelled(&game.form, gauge, QString::fromUtf8(caption));
        labelled(&game.settings, "Bar1", QStringLiteral("R"));
        labelled(&game.settings, "Bar2", QStringLiteral("G"));
        labelled(&game.settings, "Bar3", QStringLiteral("B"));
        QCOMPARE(nameOf(game.name.findChild<QWidget*>(QStringLiteral("Edit1"))),
                 QStringLiteral("Имя питомца"));
    }

    // The about box is "О программе" and reads every line in order; the credits give their
    // text to the reader as the window's description; the clock says the time when asked.
    void textsAreReadAloud() {
        test::GameWindows game;
        QCOMPARE(game.about.windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(nameOf(&game.about), QStringLiteral("О программе"));
        auto* card = game.about.findChild<TextCard*>();
        QVERIFY(card);
        QCOMPARE(nameOf(card), QStringLiteral("Игра : Zorbik или вырасти хакера\nВерсия 1.4\n"
                                              "Разработчик : Quillon\n"
                                              "Последнюю версию можно скачать на:\n"
                                              "zorbik.example.com\n"
                                              "E-mail : zorbik@zorbik.example.com"));
        QCOMPARE(QAccessible::queryAccessibleInterface(card)->childCount(), 0);

        const QString credits =
            QAccessible::queryAccessibleInterface(&game.credits)->text(QAccessible::Description);
        const QStringList lines = credits.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.first(), QStringLiteral("        Тарвелин :"));
        QCOMPARE(lines.last(), QStringLiteral("        распространение."));

        auto* clock = game.form.findChild<QLabel*>(QStringLiteral("Label9"));
        const QTime before = QTime::currentTime();
        const QTime read = QTime::fromString(nameOf(clock), QStringLiteral("HH:mm:ss"));
        QVERIFY2(read.isValid(), qPrintable(nameOf(clock)));
        QVERIFY(std::abs(before.secsTo(read)) <= 1 || std::abs(before.secsTo(read)) >= 86399);
    }

    // Once an outcome box is up nothing more is told, though the timers go on under it. Last:
    // the game it ends has asked the program to quit.
    void silentAfterTheEnd() {
        test::GameWindows game;
        TForm1& form = game.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* news = form.findChild<GaugeNews*>();
        form.rules().choose(CommandId::N9);
        QTRY_COMPARE(heard(news), QStringLiteral("Сытость 51%. Настроение 51%."));
        form.state().set(StatId::hungry, 10);
        QString underTheBox;
        test::whenModal([&](QWidget* box) {
            form.tickNow(GameTimerId::Timer5);
            form.tickNow(GameTimerId::Timer4); // hungrier still, and older
            QTest::qWait(50);
            underTheBox = heard(news);
            qobject_cast<QMessageBox*>(box)->accept();
        });
        form.rules().choose(CommandId::N15); // a cooldown to end under the box
        form.tickNow(GameTimerId::Timer6);   // the outcome check: starved
        QVERIFY(form.gameOver());
        QCOMPARE(form.state().get(StatId::age), 1);
        QVERIFY2(!underTheBox.contains(QStringLiteral("Выращен")) &&
                     !underTheBox.contains(QStringLiteral("Снова")),
                 qPrintable(underTheBox));
    }
};

ZORBIK_WINDOW_TEST_MAIN(ScreenReaderTest)
#include "test_screen_reader.moc"
