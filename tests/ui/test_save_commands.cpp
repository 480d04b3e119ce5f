// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// "Сохранить" and "Загрузить" from the menu: their questions, the slot they write, and the
// error box when the store fails, after which the game goes on.
#include "core/SavedGame.h"
#include "support/ui/ModalBoxes.h"
#include "support/ui/WindowTestMain.h"
#include "widgets/BarGauge.h"
#include "windows/Unit1.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zorbik;
using zorbik::test::buttonWithText;
using zorbik::test::whenModal;

namespace {

struct SeenBox {
    QString caption;
    QString text;
    QString reason;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool yesIsDefault = false;
};

// Answers the next question with `answer` and records what it looked like.
void answerQuestion(SeenBox& seen, const QString& answer) {
    whenModal([&seen, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        seen = {box->windowTitle(), box->text(), box->informativeText(), box->icon(),
                static_cast<QAbstractButton*>(box->defaultButton()) ==
                    buttonWithText(box, QStringLiteral("Да"))};
        buttonWithText(box, answer)->click();
    });
}

// Closes the next box with OK and records it.
void acceptBox(SeenBox& seen) {
    whenModal([&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        seen = {box->windowTitle(), box->text(), box->informativeText(), box->icon(), false};
        box->accept();
    });
}

// Chooses `item` ("N34" save, "N37" load) and answers its question; returns the question.
SeenBox choose(TForm1& form, const char* item, const QString& answer) {
    SeenBox question;
    answerQuestion(question, answer);
    form.action(item)->trigger();
    return question;
}

// "Загрузить" answered "Да", for a load that fails: returns the error box it shows.
SeenBox failingLoad(TForm1& form) {
    SeenBox error;
    whenModal([&](QWidget* modal) {
        acceptBox(error);
        buttonWithText(qobject_cast<QMessageBox*>(modal), QStringLiteral("Да"))->click();
    });
    form.action("N37")->trigger();
    return error;
}

// A main window whose slot is in a folder of its own, removed after the test.
struct SlotGame {
    QTemporaryDir dir;
    TForm1 form;
    explicit SlotGame(const char* slot = "Save.reg") {
        form.setSlotPath(dir.filePath(QString::fromLatin1(slot)));
    }
};

} // namespace

class SaveCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Save after "Да", play on, load after "Да": the saved pet comes back.
    void saveThenLoadRestoresThePet() {
        SlotGame game("slot/Save.reg");
        TForm1& form = game.form;
        form.state().setName("Зорбик");
        form.state().set(StatId::know, 42);

        SeenBox question = choose(form, "N34", QStringLiteral("Да"));
        QCOMPARE(question.caption, QStringLiteral("Запись игры"));
        QCOMPARE(question.text, QStringLiteral("Записать игру ?"));
        QCOMPARE(question.icon, QMessageBox::NoIcon);
        QVERIFY(question.yesIsDefault);
        QVERIFY(QFile::exists(form.slotPath()));

        form.state().setName("Другой");
        form.state().set(StatId::know, 7);
        question = choose(form, "N37", QStringLiteral("Да"));
        QCOMPARE(question.caption, QStringLiteral("Zorbik"));
        QCOMPARE(question.text, QStringLiteral("Загрузить игру ?"));
        QVERIFY(question.yesIsDefault);
        QCOMPARE(form.state().name(), std::string("Зорбик"));
        QCOMPARE(form.state().get(StatId::know), 42);
        QCOMPARE(form.gauge(StatId::know)->value(), 42);
    }

    // "Нет" to either question touches neither the slot nor the game.
    void noDoesNothing() {
        SlotGame game;
        TForm1& form = game.form;
        choose(form, "N34", QStringLiteral("Нет"));
        QVERIFY(!QFile::exists(form.slotPath()));
        form.state().set(StatId::know, 9);
        choose(form, "N37", QStringLiteral("Нет"));
        QCOMPARE(form.state().get(StatId::know), 9);
    }

    // A damaged slot asks nothing more and shows no box when saving: the file is moved
    // aside and the game saved. Loading it shows the damage and leaves it in place.
    void damagedSlotDoesNotStopASave() {
        SlotGame game;
        TForm1& form = game.form;
        QFile damaged(form.slotPath());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("\n");
        damaged.close();
        form.state().set(StatId::know, 42);

        // Every box the command shows, a question answered "Да", any other closed.
        const auto boxesOf = [&](const char* command) {
            QStringList texts;
            QTimer closer;
            connect(&closer, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible() || (!texts.isEmpty() && texts.last() == box->text()))
                    return;
                texts << box->text();
                if (QAbstractButton* yes = buttonWithText(box, QStringLiteral("Да")))
                    yes->click();
                else
                    box->accept();
            });
            closer.start(5);
            form.action(command)->trigger();
            return texts;
        };
        QCOMPARE(boxesOf("N34"), QStringList{QStringLiteral("Записать игру ?")});
        QVERIFY(QFile::exists(form.slotPath() + QStringLiteral(".damaged")));

        QFile::remove(form.slotPath());
        QVERIFY(QFile::rename(form.slotPath() + QStringLiteral(".damaged"), form.slotPath()));
        QCOMPARE(boxesOf("N37"),
                 (QStringList{QStringLiteral("Загрузить игру ?"),
                              QStringLiteral("The saved game '") + form.slotPath() +
                                  QStringLiteral("' is damaged (line 2: not a registry export)")}));
        QVERIFY(!QFile::exists(form.slotPath() + QStringLiteral(".damaged")));
        QCOMPARE(form.state().get(StatId::know), 42);
    }

    // Loading with nothing saved shows the store's message unchanged in the error box, and
    // the running game, name included, is left as it was.
    void failedLoadShowsErrorAndKeepsTheGame() {
        SlotGame game;
        TForm1& form = game.form;
        form.state().set(StatId::hungry, 77);
        const SeenBox error = failingLoad(form);
        QCOMPARE(error.caption, QStringLiteral("Zorbik"));
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(error.text, QStringLiteral("Failed to get data for 'Age'"));
        QCOMPARE(error.reason,
                 QStringLiteral("No game has been saved in '%1' yet.").arg(form.slotPath()));
        QCOMPARE(form.state().name(), std::string(kStartName));
        QCOMPARE(form.state().get(StatId::hungry), 77);
        QVERIFY(!form.gameOver());
    }

    // A load that fails applies nothing and tells no observer, even with most values good.
    void failedLoadChangesNothing() {
        SlotGame game;
        TForm1& form = game.form;
        choose(form, "N34", QStringLiteral("Да"));
        QFile file(form.slotPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray saved = file.readAll();
        const qsizetype last = saved.indexOf("\"Internet0\"");
        QVERIFY(last > 0);
        saved.truncate(last);
        QVERIFY(file.resize(0));
        QVERIFY(file.write(saved) == saved.size());
        file.close();

        form.rules().choose(CommandId::N15); // the learning cooldown runs
        form.state().setName("Другой");
        form.state().set(StatId::know, 7);
        form.state().setEnabled(ItemId::N20, true);
        const GameTimer& timer5 = form.gameTimer(GameTimerId::Timer5);
        QVERIFY(timer5.isEnabled());
        const SavedGame before = savedGameOf(form.state(), timer5.isEnabled());
        const bool walk = form.state().isEnabled(ItemId::N33);
        struct Counting : PetStateObserver {
            int calls = 0;
            void statChanged(StatId, int) override { ++calls; }
            void enabledChanged(ItemId, bool) override { ++calls; }
            void nameChanged(const std::string&) override { ++calls; }
        } observer;
        form.state().addObserver(&observer);

        const SeenBox error = failingLoad(form);
        form.state().removeObserver(&observer);
        QCOMPARE(error.text, QStringLiteral("Failed to get data for 'Internet0'"));
        QCOMPARE(error.reason, QStringLiteral("Put that value right in '%1' with a text editor, "
                                              "or save the game over it.")
                                   .arg(form.slotPath()));
        QVERIFY(savedGameOf(form.state(), timer5.isEnabled()) == before);
        QCOMPARE(form.state().isEnabled(ItemId::N33), walk);
        QCOMPARE(observer.calls, 0);
    }

    // While another process holds the slot's lock, the save waits for it with the window
    // going on: the clock ticks and repaints, and a command that comes meanwhile (here a
    // load, as a screen reader's action would bring it) is refused as under a box. The box
    // then says who holds the lock.
    void waitingForTheLockKeepsTheWindowGoing() {
        SlotGame game;
        TForm1& form = game.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QByteArray lock = QFile::encodeName(form.slotPath() + QStringLiteral(".lock"));
        int held[2];
        QCOMPARE(pipe(held), 0);
        const pid_t holder = fork();
        QVERIFY(holder >= 0);
        if (holder == 0) {
            const int fd = open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0 || flock(fd, LOCK_EX) != 0)
                _exit(1);
            (void)!write(held[1], "h", 1);
            for (;;)
                pause();
        }
        close(held[1]);
        char byte = 0;
        QCOMPARE(read(held[0], &byte, 1), ssize_t(1));
        close(held[0]);

        auto* clock = form.findChild<QLabel*>(QStringLiteral("Label9"));
        QVERIFY(clock);
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        clock->installEventFilter(&counter);
        QStringList times;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (times.isEmpty() || times.last() != clock->text())
                times << clock->text();
        });
        int boxesMeanwhile = 0;
        QTimer meanwhile;
        meanwhile.setSingleShot(true);
        connect(&meanwhile, &QTimer::timeout, [&] {
            form.action("N37")->trigger();
            boxesMeanwhile += QApplication::activeModalWidget() != nullptr;
        });
        QString text, reason;
        whenModal([&](QWidget* question) {
            whenModal([&](QWidget* error) {
                auto* box = qobject_cast<QMessageBox*>(error);
                text = box->text();
                reason = box->informativeText();
                box->accept();
            });
            buttonWithText(qobject_cast<QMessageBox*>(question), QStringLiteral("Да"))->click();
            watch.start(50);
            meanwhile.start(1000);
        });
        form.action("N34")->trigger();
        watch.stop();
        clock->removeEventFilter(&counter);
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);

        QCOMPARE(text, QStringLiteral("Cannot use the saved game '%1' (another copy of the game "
                                      "(PID %2) has been using it for over 3 s)")
                           .arg(form.slotPath())
                           .arg(holder));
        QCOMPARE(reason, QStringLiteral("Close that copy of the game, or wait until it is done, "
                                        "then try again."));
        QVERIFY2(times.size() >= 3, qPrintable(times.join(u' ')));
        QVERIFY2(counter.paints >= 2, qPrintable(QString::number(counter.paints)));
        QCOMPARE(boxesMeanwhile, 0);
        QVERIFY(!QFile::exists(form.slotPath()));
        QVERIFY(form.acceptsCommands());
    }

    // The system's reason for a failure stands under the message, which stays as it is.
    void errorBoxGivesTheReasonUnderTheMessage() {
        TForm1 form;
        form.setSlotPath(QString()); // no data folder known
        QString text, reason;
        whenModal([&](QWidget* modal) {
            whenModal([&](QWidget* error) {
                auto* box = qobject_cast<QMessageBox*>(error);
                text = box->text();
                reason = box->informativeText();
                box->accept();
            });
            buttonWithText(qobject_cast<QMessageBox*>(modal), QStringLiteral("Да"))->click();
        });
        form.action("N34")->trigger();
        QCOMPARE(text, QStringLiteral("There is no folder for the saved game."));
        QCOMPARE(reason, QStringLiteral("Neither XDG_DATA_HOME nor HOME names an absolute folder"));
        QVERIFY(!form.gameOver());
    }
};

ZORBIK_WINDOW_TEST_MAIN(SaveCommandsTest)
#include "test_save_commands.moc"
