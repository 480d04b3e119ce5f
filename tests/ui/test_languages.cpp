// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The game in the player's language: which one it chooses, and every window, box, hint and
// notice in it. Run once in each language the environment chooses (tests/CMakeLists.txt):
// ZORBIK_EXPECTED_LANGUAGE says which, "ru" for the game's own texts as written.
#include "core/Rules.h"
#include "support/ui/GameWindows.h"
#include "support/ui/ModalBoxes.h"
#include "support/ui/WindowTestMain.h"
#include "widgets/BarGauge.h"
#include "widgets/GaugeNews.h"
#include "widgets/Language.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace zorbik;

namespace {

bool inEnglish() {
    return qEnvironmentVariable("ZORBIK_EXPECTED_LANGUAGE") == QLatin1String("en");
}

// The text the test expects: the game's own, or its English.
QString said(const char* russian, const char* english) {
    return QString::fromUtf8(inEnglish() ? english : russian);
}

bool hasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return text.contains(cyrillic);
}

// Every text a window shows or gives a screen reader, with where it was found.
void collectTexts(QWidget* window, QStringList& texts) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        const QString where = widget->objectName() + QLatin1Char(':');
        QStringList own{widget->windowTitle(), widget->toolTip(), widget->accessibleName(),
                        widget->accessibleDescription()};
        if (auto* label = qobject_cast<QLabel*>(widget))
            own << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            own << button->text();
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            own << field->text();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            own << memo->toPlainText();
        if (auto* menu = qobject_cast<QMenu*>(widget))
            own << menu->title();
        for (const QString& text : std::as_const(own))
            texts << where + text;
    }
    for (QAction* action : window->findChildren<QAction*>())
        texts << action->objectName() + QLatin1Char(':') + action->text();
}

// The text and the buttons of the next box, answered with its last button ("Нет", "OK").
struct Box {
    QString caption, text;
    QStringList buttons;
};
Box nextBox(const std::function<void()>& open) {
    Box seen;
    test::whenModal([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        seen = {box->windowTitle(), box->text(), test::buttonTexts(box)};
        box->buttons().constLast()->click();
    });
    open();
    return seen;
}

QString latestNotice(const TForm1& form) {
    const auto* news = form.findChild<GaugeNews*>();
    QAccessibleInterface* face =
        news && news->latest() ? QAccessible::queryAccessibleInterface(news->latest()) : nullptr;
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT
private slots:
    // The first of the player's languages the game speaks, by language when no country
    // matches; Russian, the game's own, when none does.
    void choosesThePlayersFirstLanguageItSpeaks_data() {
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QString>("chosen");
        const QStringList en{QStringLiteral("en")};
        QTest::newRow("en") << en << "en";
        QTest::newRow("en-GB, as Qt gives LANG=en_GB.UTF-8")
            << QStringList{QStringLiteral("en-GB"), QStringLiteral("en-Latn-GB")} << "en";
        QTest::newRow("en_US.UTF-8") << QStringList{QStringLiteral("en_US.UTF-8")} << "en";
        QTest::newRow("C") << QStringList{QStringLiteral("C")} << "ru";
        QTest::newRow("POSIX") << QStringList{QStringLiteral("POSIX")} << "ru";
        QTest::newRow("nothing") << QStringList{} << "ru";
        QTest::newRow("ru before en")
            << QStringList{QStringLiteral("de"), QStringLiteral("ru-RU"), QStringLiteral("en")}
            << "ru";
        QTest::newRow("en after a language it lacks")
            << QStringList{QStringLiteral("fr-CA"), QStringLiteral("en-US")} << "en";
        QTest::newRow("none it speaks") << QStringList{QStringLiteral("fr-CA")} << "ru";
    }
    void choosesThePlayersFirstLanguageItSpeaks() {
        QFETCH(QStringList, wanted);
        QFETCH(QString, chosen);
        QCOMPARE(ui::chooseLanguage(wanted, {QStringLiteral("en")}), chosen);
    }

    // The build embeds the English, and the environment of this run chose as expected.
    void theRunSpeaksItsLanguage() {
        QVERIFY(ui::translatedLanguages().contains(QStringLiteral("en")));
        QCOMPARE(ui::chooseLanguage(QLocale::system().uiLanguages(), ui::translatedLanguages()),
                 inEnglish() ? QStringLiteral("en") : QStringLiteral("ru"));
        // Qt's own texts (the name field's context menu) follow the game's language.
        const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
        QCOMPARE(hasCyrillic(undo), !inEnglish());
    }

    // Every window's captions, hints and accessible texts; in English no Russian word is
    // left, the pet's start name included.
    void everyWindowSpeaksIt() {
        test::GameWindows game;
        TForm1& form = game.form;
        const QList<QPair<QString, QString>> expected{
            {game.form.windowTitle(), QStringLiteral("Zorbik")},
            {form.menu("N25")->title(), said("&Файл", "&File")},
            {form.menu("N2")->title(), said("&Кушать", "F&ood")},
            {form.menu("N17")->title(), said("&Знания по ПК", "&Computing")},
            {form.menu("N1")->title(), said("&?", "&Help")},
            {form.action("N43")->text(), said("&Настройки ...", "Se&ttings ...")},
            {form.action("N30")->text(), said("Передача \"&Компьютер\"", "The \"&Computer\" show")},
            {form.action("C1")->text(), QStringLiteral("&C++")},
            {form.findChild<QLabel*>(QStringLiteral("Label8"))->text(),
             said("Выращен на", "Grown up")},
            {form.gauge(StatId::len)->toolTip(),
             said("Лень : проценты до бездельника ",
                  "Laziness: per cent of the way to a layabout ")},
            {form.findChild<QWidget*>(QStringLiteral("Image2"))->accessibleName(),
             said("Питомец", "Pet")},
            {form.findChild<QWidget*>(QStringLiteral("Label9"))->toolTip(),
             said("Время по часам компьютера", "Time by the computer's clock")},
            {game.name.windowTitle(), said("Имя хакера", "Hacker's name")},
            {game.name.findChild<QLineEdit*>()->text(), said("Программист", "Programmer")},
            {game.name.findChild<QLineEdit*>()->toolTip(), said("Имя питомца", "Pet's name")},
            {game.settings.windowTitle(), said("Настройки", "Settings")},
            {game.settings.findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->text(),
             said("Двойная скорость", "Double speed")},
            {game.about.windowTitle(), said("О программе", "About")},
            {game.about.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             said("Последнюю версию можно скачать на:", "Get the latest version at:")},
            {game.credits.windowTitle(), said("Авторы", "Credits")},
            {game.credits.accessibleDescription().section(QLatin1Char('\n'), 9, 9).trimmed(),
             said("Особая благодарность:", "Special thanks:")},
        };
        for (const auto& [shown, text] : expected)
            QCOMPARE(shown, text);
        QCOMPARE(QString::fromStdString(form.state().name()), said("Программист", "Programmer"));

        if (!inEnglish())
            return;
        QStringList texts;
        for (QWidget* window :
             {static_cast<QWidget*>(&form), static_cast<QWidget*>(&game.name),
              static_cast<QWidget*>(&game.settings), static_cast<QWidget*>(&game.about),
              static_cast<QWidget*>(&game.credits)})
            collectTexts(window, texts);
        for (const QString& text : std::as_const(texts))
            QVERIFY2(!hasCyrillic(text), qPrintable(text));
    }

    // Nothing cut: every caption fits its control and every control its window, the menu
    // bar shows all its menus, and every line of the credits fits the text's width.
    void nothingIsCut() {
        test::GameWindows game;
        const QList<QWidget*> windows{&game.form, &game.name, &game.settings, &game.about,
                                      &game.credits};
        for (QWidget* window : windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QList<QWidget*> controls;
            for (QLabel* label : window->findChildren<QLabel*>())
                controls << label;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                controls << button;
            for (QWidget* control : std::as_const(controls)) {
                if (!control->isVisible())
                    continue;
                // A push button is wider than its text anyway; its text needs the room.
                auto* push = qobject_cast<QPushButton*>(control);
                const int needed = push ? control->fontMetrics().horizontalAdvance(push->text()) + 8
                                        : control->sizeHint().width();
                const QString where = window->objectName() + QLatin1Char('.') +
                                      control->objectName() + QLatin1Char(' ') +
                                      QString::number(needed) + QLatin1String(" > ") +
                                      QString::number(control->width());
                QVERIFY2(needed <= control->width(), qPrintable(where));
                const QRect inside(QPoint(0, 0), control->parentWidget()->size());
                QVERIFY2(inside.contains(control->geometry()), qPrintable(where));
            }
            window->hide();
        }
        QMenuBar* bar = game.form.menuBar();
        const QList<QAction*> menus = bar->actions();
        QVERIFY(bar->actionGeometry(menus.constLast()).right() < bar->width());
        auto* memo = game.credits.findChild<QPlainTextEdit*>();
        const QFontMetrics metrics(memo->font());
        for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) < memo->viewport()->width(), qPrintable(line));
    }

    // The questions and their buttons.
    void questionsAskIt() {
        test::GameWindows game;
        TForm1& form = game.form;
        form.show();
        const Box exit = nextBox([&] { form.action("N39")->trigger(); });
        QCOMPARE(exit.caption, QStringLiteral("Zorbik"));
        QCOMPARE(exit.text, said("Выйти из программы ?", "Exit the game?"));
        QCOMPARE(exit.buttons, (QStringList{said("Да", "Yes"), said("Нет", "No")}));
        const Box save = nextBox([&] { form.action("N34")->trigger(); });
        QCOMPARE(save.caption, said("Запись игры", "Saving the game"));
        QCOMPARE(save.text, said("Записать игру ?", "Save the game?"));
        const Box load = nextBox([&] { form.action("N37")->trigger(); });
        QCOMPARE(load.text, said("Загрузить игру ?", "Load the saved game?"));
        QVERIFY(!form.gameOver());
    }

    // What time opens is told to a screen reader, the lesson by its own caption.
    void noticesTellIt() {
        test::GameWindows game;
        TForm1& form = game.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.action("N15")->trigger();
        QTRY_VERIFY(latestNotice(form).contains(said("Знания ", "Knowledge ")));
        form.tickNow(GameTimerId::Timer5);
        QTRY_VERIFY(
            latestNotice(form).endsWith(said("Снова можно обучать.", "Lessons are open again.")));
        form.action("N15")->trigger();
        form.tickNow(GameTimerId::Timer5);
        QTRY_VERIFY(latestNotice(form).contains(
            said("Открыт новый урок: Писать.", "New lesson open: Writing.")));
    }

    // The saved game knows no language: saved with the translations and without them, the
    // file is the same, and a window in Russian loads the name as it was saved, English
    // start name and all.
    void savedGameKnowsNoLanguage() {
        QTemporaryDir dir;
        const auto saved = [&](TForm1& form, const QString& file) {
            form.setSlotPath(dir.filePath(file));
            test::whenModal([](QWidget* widget) {
                qobject_cast<QMessageBox*>(widget)->buttons().constFirst()->click();
            });
            form.action("N34")->trigger();
            QFile slot(dir.filePath(file));
            return slot.open(QIODevice::ReadOnly) ? slot.readAll() : QByteArray();
        };
        TForm1 speaking;
        speaking.state().set(StatId::know, 42);
        const QByteArray inLanguage = saved(speaking, QStringLiteral("a.reg"));
        QVERIFY(!inLanguage.isEmpty());

        const QList<QTranslator*> translators = qApp->findChildren<QTranslator*>();
        for (QTranslator* translator : translators)
            QCoreApplication::removeTranslator(translator);
        QCOMPARE(saved(speaking, QStringLiteral("b.reg")), inLanguage);
        TForm1 russian;
        QCOMPARE(russian.action("N34")->text(), QStringLiteral("&Сохранить"));
        russian.setSlotPath(dir.filePath(QStringLiteral("a.reg")));
        test::whenModal([](QWidget* widget) {
            qobject_cast<QMessageBox*>(widget)->buttons().constFirst()->click();
        });
        russian.action("N37")->trigger();
        for (QTranslator* translator : translators)
            QCoreApplication::installTranslator(translator);
        QCOMPARE(russian.state().name(), speaking.state().name());
        QCOMPARE(QString::fromStdString(russian.state().name()), said("Программист", "Programmer"));
        QCOMPARE(russian.state().get(StatId::know), 42);
    }

    // A grown-up pet's two boxes name it; the English puts the name where English has it,
    // and a name that looks like a placeholder is still the name. Last, as the game is over
    // after it.
    void verdictNamesThePet() {
        test::GameWindows game;
        TForm1& form = game.form;
        form.show();
        form.state().setName("R%1x");
        form.state().set(StatId::len, 60);
        form.action("N41")->trigger();
        QStringList texts;
        std::function<void(QWidget*)> read = [&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            QVERIFY(box);
            texts << box->text();
            if (texts.size() == 1)
                test::whenModal(read);
            box->accept();
        };
        test::whenModal(read);
        form.tickNow(GameTimerId::Timer6);
        QCOMPARE(texts, (QStringList{said("R%1x вырос", "R%1x has grown up"),
                                     said("От лени R%1x не смог устроиться на работу",
                                          "R%1x was too lazy to get a job")}));
        QVERIFY(form.gameOver());
    }
};

ZORBIK_WINDOW_TEST_MAIN(LanguagesTest)
#include "test_languages.moc"
