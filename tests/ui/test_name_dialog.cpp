// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The name dialog: its field and the pet's name are one value, any name goes, and the
// focus comes back to where it was when the dialog last closed.
#include "InDialog.h"
#include "clock/GameTimer.h"
#include "core/Rules.h"
#include "save/GameSlot.h"
#include "support/VirtualClock.h"
#include "support/ui/WindowTestMain.h"
#include "windows/Unit2.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zorbik;
using zorbik::test::inDialog;

namespace {

QLineEdit* field(TForm2& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
}
QPushButton* okButton(TForm2& dialog) {
    return dialog.findChild<QPushButton*>(QStringLiteral("Button1"));
}

// Typed key by key as the keyboard sends it, Cyrillic included.
void type(QWidget* target, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// The dialog's tab stops, in tab order, from the first one.
QStringList tabOrder(QWidget* dialog) {
    QStringList names;
    QWidget* w = dialog->nextInFocusChain();
    for (; w != dialog; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
    }
    return names;
}

std::string starvedText(PetState& state) {
    test::VirtualClock clock;
    test::TestHost host(clock);
    Rules rules(state, host);
    state.set(StatId::hungry, 5);
    rules.Timer6Timer();
    return host.endings.empty() ? std::string() : host.endings.front();
}

} // namespace

class NameDialogTest : public QObject {
    Q_OBJECT
private slots:
    // As designed: starting name and hint; OK is the default button and first in tab order.
    void asDesigned() {
        PetState state;
        TForm2 dialog(state);
        QCOMPARE(field(dialog)->text(), QStringLiteral("Программист"));
        QCOMPARE(field(dialog)->toolTip(), QStringLiteral("Имя питомца"));
        QVERIFY(okButton(dialog)->isDefault());
        QCOMPARE(okButton(dialog)->text(), QStringLiteral("OK"));
        QCOMPARE(tabOrder(&dialog), (QStringList{"Button1", "Edit1"}));
    }

    // Each keystroke renames the pet at once, and the outcome messages use the new name;
    // an emptied field gives a message that starts with its fixed fragment.
    void editsRenameThePet() {
        PetState state;
        TForm2 dialog(state);
        dialog.show();
        QLineEdit* edit = field(dialog);
        edit->clear();
        QCOMPARE(state.name(), std::string());
        type(edit, QStringLiteral("Вас"));
        QCOMPARE(state.name(), std::string("Вас"));
        type(edit, QStringLiteral("ь")); // one more letter, one more rename
        QCOMPARE(state.name(), std::string("Вась"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        type(edit, QStringLiteral("я"));
        QCOMPARE(starvedText(state), std::string("Вася помер от голода !"));

        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(starvedText(state), std::string(" помер от голода !"));
    }

    // Typing in the middle keeps the cursor where the player is typing.
    void typingKeepsTheCursor() {
        PetState state;
        TForm2 dialog(state);
        dialog.show();
        QLineEdit* edit = field(dialog);
        edit->setText(QStringLiteral("Пета"));
        edit->setCursorPosition(3);
        type(edit, QStringLiteral("ь"));
        QCOMPARE(edit->text(), QStringLiteral("Петьа"));
        QCOMPARE(edit->cursorPosition(), 4);
        QCOMPARE(state.name(), std::string("Петьа"));
    }

    // A new name in the pet (a loaded game) shows in the field.
    void loadedNameShowsInTheField() {
        QTemporaryDir dir;
        const QString slot = dir.filePath(QStringLiteral("Save.reg"));
        PetState state;
        GameTimer timer5(info(GameTimerId::Timer5).period, false);
        state.setName("Борис");
        save::saveGame(savedGameOf(state, false), slot);

        TForm2 dialog(state);
        field(dialog)->setText(QStringLiteral("Другой"));
        applySavedGame(save::loadGame(slot), state, timer5);
        QCOMPARE(field(dialog)->text(), QStringLiteral("Борис"));
        QCOMPARE(state.name(), std::string("Борис"));
    }

    // A name that begins with U+FEFF keeps it in the field, both ways and through a save.
    void leadingByteOrderMarkStays() {
        QTemporaryDir dir;
        const QString slot = dir.filePath(QStringLiteral("Save.reg"));
        const QString name = QChar(0xFEFF) + QStringLiteral("Борис");
        PetState state;
        GameTimer timer5(info(GameTimerId::Timer5).period, false);
        TForm2 dialog(state);
        dialog.show();
        field(dialog)->clear();
        type(field(dialog), name);
        QCOMPARE(field(dialog)->text(), name);
        QCOMPARE(state.name(), name.toStdString());

        save::saveGame(savedGameOf(state, false), slot);
        state.setName("Другой");
        applySavedGame(save::loadGame(slot), state, timer5);
        QCOMPARE(state.name(), name.toStdString());
        QCOMPARE(field(dialog)->text(), name);
    }

    // No length limit: a 100 000-character name fits, and the field grows past it when typed.
    void anyLengthIsAccepted() {
        PetState state;
        TForm2 dialog(state);
        dialog.show();
        const std::string longName(100000, 'x');
        state.setName(longName);
        QCOMPARE(field(dialog)->text().size(), 100000);
        field(dialog)->end(false);
        QTest::keyClick(field(dialog), Qt::Key_Y);
        QCOMPARE(state.name().size(), std::size_t(100001));
    }

    // OK, Enter and the close box all keep what the field holds.
    void everyCloseKeepsTheName_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("close box") << "closeBox";
    }
    void everyCloseKeepsTheName() {
        QFETCH(QString, how);
        PetState state;
        TForm2 dialog(state);
        inDialog([&](QDialog*) {
            field(dialog)->setText(QStringLiteral("Кеша"));
            if (how == QLatin1String("ok"))
                QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            else if (how == QLatin1String("enter"))
                QTest::keyClick(field(dialog), Qt::Key_Return);
            else
                dialog.windowHandle()->close();
        });
        dialog.exec();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(state.name(), std::string("Кеша"));
        QCOMPARE(field(dialog)->text(), QStringLiteral("Кеша"));
    }

    // First opening: OK has the focus. Typed a name and pressed Enter: the field has it next
    // time. Tabbed back to OK and closed with the close box: OK has it again.
    void focusComesBack() {
        PetState state;
        TForm2 dialog(state);
        QWidget* focused = nullptr;

        inDialog([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            focused = QApplication::focusWidget();
            QTest::mouseClick(field(dialog), Qt::LeftButton);
            type(field(dialog), QStringLiteral("ик"));
            QTest::keyClick(field(dialog), Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(focused, okButton(dialog));

        inDialog([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            focused = QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            dialog.windowHandle()->close();
        });
        dialog.exec();
        QCOMPARE(focused, field(dialog));

        inDialog([&](QDialog*) {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            focused = QApplication::focusWidget();
            dialog.accept();
        });
        dialog.exec();
        QCOMPARE(focused, okButton(dialog));
    }
};

ZORBIK_WINDOW_TEST_MAIN(NameDialogTest)
#include "test_name_dialog.moc"
