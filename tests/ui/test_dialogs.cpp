// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// What the four dialogs share: their forms as laid out, a fixed size, modality, placement
// on the screen, and an Esc key that closes none of them.
#include "InDialog.h"
#include "support/ui/GameWindows.h"
#include "support/ui/WindowTestMain.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"

#include <QBackingStore>
#include <QLabel>
#include <QScreen>
#include <QtTest>

using zorbik::test::inDialog;

namespace {

using Game = zorbik::test::GameWindows;

const char* const kDialogs[] = {"Form2", "Form5", "AboutBox", "Form4"};

// Every control at its designed place; a label (-1 size) sizes itself to its text, and the
// about box's lines (kCentred) keep their rows and sit in the middle of the card.
constexpr int kCentred = -1;

struct Placed {
    const char* dialog;
    const char* name;
    const char* className;
    int x, y, w, h;
};

const Placed kLayout[] = {
    {"Form2", "Button1", "QPushButton", 156, 9, 75, 25},
    {"Form2", "Edit1", "QLineEdit", 16, 8, 121, 21},
    {"Form5", "CheckBox1", "QCheckBox", 9, 8, 225, 17},
    {"Form5", "CheckBox2", "QCheckBox", 57, 32, 129, 17},
    {"Form5", "CheckBox3", "QCheckBox", 61, 56, 121, 17},
    {"Form5", "Label1", "QLabel", 64, 80, -1, -1},
    {"Form5", "Bar1", "QScrollBar", 56, 104, 121, 16},
    {"Form5", "Label2", "QLabel", 184, 104, -1, -1},
    {"Form5", "Bar2", "QScrollBar", 56, 128, 121, 16},
    {"Form5", "Label3", "QLabel", 184, 128, -1, -1},
    {"Form5", "Bar3", "QScrollBar", 56, 152, 121, 16},
    {"Form5", "Label4", "QLabel", 184, 152, -1, -1},
    {"Form5", "Panel1", "QFrame", 56, 176, 137, 33},
    {"AboutBox", "Panel1", "QFrame", 0, 0, 298, 213},
    {"AboutBox", "ProgramIcon", "QLabel", 132, 16, 33, 33},
    {"AboutBox", "ProductName", "QLabel", kCentred, 64, -1, -1},
    {"AboutBox", "Label1", "QLabel", kCentred, 80, -1, -1},
    {"AboutBox", "Copyright", "QLabel", kCentred, 96, -1, -1},
    {"AboutBox", "Label3", "QLabel", kCentred, 120, -1, -1},
    {"AboutBox", "Label4", "QLabel", kCentred, 136, -1, -1},
    {"AboutBox", "Label2", "QLabel", kCentred, 152, -1, -1},
    {"AboutBox", "OKButton", "QPushButton", 111, 172, 75, 25},
    {"Form4", "Memo1", "QPlainTextEdit", 13, 8, 185, 185},
    {"Form4", "Button1", "QPushButton", 68, 208, 75, 25},
};

QWidget* control(QDialog* dialog, const char* name) {
    return dialog->findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Captions and fixed client sizes; every dialog is modal and only the about box is frameless.
    void windows_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("frameless");
        QTest::newRow("name") << "Form2"
                              << "Имя хакера" << QSize(259, 48) << false;
        QTest::newRow("settings") << "Form5"
                                  << "Настройки" << QSize(244, 229) << false;
        QTest::newRow("about") << "AboutBox"
                               << "О программе" << QSize(298, 213) << true;
        QTest::newRow("credits") << "Form4"
                                 << "Авторы" << QSize(211, 242) << false;
    }
    void windows() {
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(bool, frameless);
        Game game;
        QDialog* d = game.dialog(dialog);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), caption);
        QVERIFY(d->isModal());
        d->show();
        QCOMPARE(d->size(), client);
        QCOMPARE(d->minimumSize(), client);
        QCOMPARE(d->maximumSize(), client);
        const Qt::WindowFlags flags = d->windowFlags();
        QCOMPARE(bool(flags & Qt::FramelessWindowHint), frameless);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QCOMPARE(d->font().pixelSize(), 11);
        d->hide();
    }

    // Every control of every form has its designed name, kind, place and size.
    void layout() {
        Game game;
        for (const Placed& row : kLayout) {
            const QString where = QStringLiteral("%1.%2").arg(row.dialog, row.name);
            QDialog* d = game.dialog(QString::fromLatin1(row.dialog));
            QWidget* w = control(d, row.name);
            QVERIFY2(w, qPrintable(where));
            QVERIFY2(w->inherits(row.className), qPrintable(where));
            if (row.x == kCentred) {
                QCOMPARE(w->y(), row.y);
                QVERIFY2(std::abs(2 * w->x() + w->width() - w->parentWidget()->width()) <= 1,
                         qPrintable(where));
            } else {
                QCOMPARE(w->pos(), QPoint(row.x, row.y));
            }
            if (row.w >= 0) {
                QCOMPARE(w->size(), QSize(row.w, row.h));
            } else {
                // A label is as wide as its text, so none is cut off.
                auto* label = qobject_cast<QLabel*>(w);
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(where));
                QVERIFY2(label->geometry().right() < d->width(), qPrintable(where));
            }
        }
    }

    // Centred on the screen at the first opening; back where it was closed at the next.
    void placement_data() {
        QTest::addColumn<QString>("dialog");
        for (const char* name : kDialogs)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void placement() {
        QFETCH(QString, dialog);
        Game game;
        game.form.move(0, 0); // the main window's place must not matter
        QDialog* d = game.dialog(dialog);
        QPoint firstCentre;
        inDialog([&](QDialog* modal) {
            firstCentre = modal->frameGeometry().center();
            modal->move(23, 41); // the player drags it aside
            modal->accept();
        });
        d->exec();
        const QPoint screenCentre = d->screen()->geometry().center();
        QVERIFY2((firstCentre - screenCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(firstCentre.x()).arg(firstCentre.y())));

        QPoint secondPlace;
        inDialog([&](QDialog* modal) {
            secondPlace = modal->pos();
            modal->accept();
        });
        d->exec();
        QCOMPARE(secondPlace, QPoint(23, 41));
    }

    // A closed dialog keeps no backing store of its size; opened again, it has one of its
    // whole size again, drawn anew.
    void backingStoreGoesWhenClosed_data() { placement_data(); }
    void backingStoreGoesWhenClosed() {
        QFETCH(QString, dialog);
        Game game;
        QDialog* d = game.dialog(dialog);
        for (int opening = 0; opening < 2; ++opening) {
            inDialog([&](QDialog* modal) {
                QVERIFY(QTest::qWaitForWindowExposed(modal));
                QTRY_COMPARE(modal->backingStore()->size(), modal->size());
                modal->accept();
            });
            d->exec();
            QVERIFY(d->backingStore()->size().width() * d->backingStore()->size().height() <= 1);
        }
    }

    // Esc closes no dialog, wherever the focus is.
    void escapeDoesNothing_data() { placement_data(); }
    void escapeDoesNothing() {
        QFETCH(QString, dialog);
        Game game;
        QDialog* d = game.dialog(dialog);
        bool stillOpen = false;
        inDialog([&](QDialog* modal) {
            const QList<QWidget*> targets = modal->findChildren<QWidget*>();
            for (QWidget* target : targets) {
                if (target->focusPolicy() & Qt::TabFocus)
                    QTest::keyClick(target, Qt::Key_Escape);
            }
            QTest::keyClick(modal, Qt::Key_Escape);
            QCoreApplication::processEvents();
            stillOpen = modal->isVisible();
            modal->accept();
        });
        QCOMPARE(d->exec(), int(QDialog::Accepted));
        QVERIFY(stillOpen);
    }

    // The game's timers go on while a dialog is open.
    void timersRunDuringDialog() {
        Game game;
        game.form.show();
        // The clock sleeps until the window is first seen.
        QVERIFY(QTest::qWaitForWindowExposed(&game.form));
        QSignalSpy clockTicks(&game.form.windowTimer(WindowTimerId::Timer7), &GameTimer::timeout);
        inDialog([&](QDialog* modal) {
            QVERIFY(game.form.windowTimer(WindowTimerId::Timer7).isArmed());
            QTRY_VERIFY_WITH_TIMEOUT(clockTicks.count() >= 2, 60000);
            modal->accept();
        });
        game.form.action("N43")->trigger();
        QVERIFY(clockTicks.count() >= 2);
    }
};

ZORBIK_WINDOW_TEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
