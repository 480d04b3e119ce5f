// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The credits window (its text, the fade from black on each opening, OK keeping the focus)
// and the about box (a yellow frameless card that OK closes).
#include "InDialog.h"
#include "support/ui/WindowTestMain.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using zorbik::test::inDialog;

namespace {

QPlainTextEdit* memo(TForm4& credits) {
    return credits.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
}
QPushButton* okButton(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Runs the fade to its end by hand, returning the red of every step.
QList<int> runFade(TForm4& credits) {
    QList<int> reds;
    for (int guard = 0; credits.Timer2.isEnabled() && guard < 100; ++guard) {
        emit credits.Timer2.timeout();
        reds << credits.textColor().red();
        if (credits.textColor().green() != 0 || credits.textColor().blue() != 0)
            return {};
    }
    return reds;
}

QList<int> fullFade() {
    QList<int> reds;
    for (int red = 0; red <= 240; red += 15)
        reds << red;
    return reds;
}

} // namespace

class CreditsTest : public QObject {
    Q_OBJECT
private slots:
    // The credits as designed: the thirteen lines to the space, bold red on black, a
    // read-only memo with no frame, scroll bars or text cursor.
    void creditsAsDesigned() {
        TForm4 credits;
        const QStringList lines = {"        Тарвелин :",
                                   " автор , программирование , ",
                                   " тестирование ,оформление,  ",
                                   "       графика , анимация.",
                                   "         ",
                                   "         Мирдосов :",
                                   "           тестирование,",
                                   "        распространение.",
                                   "",
                                   "    Особая благодарность:",
                                   "",
                                   "          Велкаров",
                                   "        распространение."};
        QPlainTextEdit* text = memo(credits);
        QCOMPARE(text->toPlainText(), lines.join(QLatin1Char('\n')));
        QCOMPARE(text->document()->blockCount(), 13);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->frameShape(), QFrame::NoFrame);
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(text->viewport()->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(text->font().bold());
        QCOMPARE(text->font().pixelSize(), 11);
        QCOMPARE(text->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(credits.textColor(), QColor(255, 0, 0));
        QCOMPARE(credits.palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(okButton(credits, "Button1")->text(), QStringLiteral("OK"));
        QCOMPARE(credits.focusWidget(), okButton(credits, "Button1"));
        QVERIFY(!credits.Timer1.isEnabled()); // nothing to keep the focus on while hidden
        QCOMPARE(credits.Timer1.period(), 55u);
        QCOMPARE(credits.Timer2.period(), 55u);
    }

    // Each opening plays the fade from black in 17 steps up to 240, 0, 0; switching windows
    // and back does not. Nothing fades, unseen, before the first opening.
    void fadeOnEveryOpening() {
        TForm4 credits;
        QVERIFY(!credits.Timer2.isEnabled());

        for (int opening = 1; opening <= 2; ++opening) {
            QList<int> reds;
            int levelAfter = -1;
            inDialog([&](QDialog*) {
                QCOMPARE(credits.fadeLevel(), 0);
                QCOMPARE(credits.textColor(), QColor(0, 0, 0));
                QVERIFY(credits.Timer2.isEnabled());
                reds = runFade(credits);
                levelAfter = credits.fadeLevel();

                // Away to another program and back: no new fade.
                QVERIFY(QTest::qWaitForWindowActive(&credits));
                QApplication::setActiveWindow(nullptr);
                QVERIFY(!credits.isActiveWindow());
                QApplication::setActiveWindow(&credits);
                QVERIFY(credits.isActiveWindow());
                QCOMPARE(credits.textColor(), QColor(240, 0, 0));
                QVERIFY(!credits.Timer2.isEnabled());
                QTest::mouseClick(okButton(credits, "Button1"), Qt::LeftButton);
            });
            QCOMPARE(credits.exec(), int(QDialog::Accepted));
            QCOMPARE(reds, fullFade());
            QCOMPARE(levelAfter, 255);
        }
    }

    // A click into the memo gives it the focus for one Timer1 tick at most.
    void okKeepsTheFocus() {
        TForm4 credits;
        bool memoHadFocus = false;
        QWidget* afterTick = nullptr;
        inDialog([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&credits));
            QTest::mouseClick(memo(credits)->viewport(), Qt::LeftButton);
            QTest::mouseMove(memo(credits)->viewport(), QPoint(40, 30));
            QCOMPARE(memo(credits)->viewport()->cursor().shape(), Qt::ArrowCursor);
            memoHadFocus = QApplication::focusWidget() == memo(credits);
            QVERIFY(credits.Timer1.isEnabled());
            emit credits.Timer1.timeout();
            afterTick = QApplication::focusWidget();
            QTest::keyClick(afterTick, Qt::Key_Return);
        });
        QCOMPARE(credits.exec(), int(QDialog::Accepted));
        QVERIFY(memoHadFocus);
        QCOMPARE(afterTick, okButton(credits, "Button1"));

        QVERIFY(!credits.Timer1.isEnabled());
        credits.Timer1Timer(); // hidden: leaves the focus alone
        QCOMPARE(credits.focusWidget(), okButton(credits, "Button1"));
    }

    // The about box: no frame, a yellow panel with an etched bevel, its texts, the icon at
    // its own size, and an OK that has the focus and closes it.
    void aboutBox() {
        TAboutBox about;
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        auto* panel = about.findChild<QFrame*>(QStringLiteral("Panel1"));
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(255, 255, 0));
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->frameShape(), QFrame::Box);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken); // lowered outside, raised inside
        QCOMPARE(panel->lineWidth(), 1);
        QCOMPARE(panel->midLineWidth(), 0);

        const auto label = [&](const char* name) {
            return about.findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(label("ProductName"), QStringLiteral("Игра : Zorbik или вырасти хакера"));
        QCOMPARE(label("Label1"), QStringLiteral("Версия 1.4"));
        QVERIFY(label("Copyright").contains(QLatin1String("Quillon")));
        QCOMPARE(label("Label3"), QStringLiteral("Последнюю версию можно скачать на:"));
        QCOMPARE(label("Label4"), QStringLiteral("zorbik.example.com"));
        QVERIFY(label("Label2").startsWith(QStringLiteral("E-mail : ")));
        QVERIFY(label("Label2").endsWith(QLatin1String("@zorbik.example.com")));

        auto* icon = about.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
        QVERIFY(!icon->hasScaledContents());
        QCOMPARE(icon->alignment(), Qt::AlignLeft | Qt::AlignTop);
        const QPixmap pixmap = icon->pixmap();
        if (!pixmap.isNull())
            QVERIFY(pixmap.width() <= 32 && pixmap.height() <= 32);

        QPushButton* ok = okButton(about, "OKButton");
        QVERIFY(ok->isDefault());
        QWidget* focused = nullptr;
        inDialog([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&about));
            focused = QApplication::focusWidget();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QCOMPARE(about.exec(), int(QDialog::Accepted));
        QCOMPARE(focused, ok);

        inDialog([&](QDialog*) { QTest::keyClick(&about, Qt::Key_Return); });
        QCOMPARE(about.exec(), int(QDialog::Accepted));
    }
};

ZORBIK_WINDOW_TEST_MAIN(CreditsTest)
#include "test_credits.moc"
