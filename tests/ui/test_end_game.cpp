// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The end of a game: the outcome box closes whatever is open beneath it, the program quits
// once, and no box opens after that.
#include "support/ui/ModalBoxes.h"
#include "support/ui/WindowTestMain.h"
#include "windows/Unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QtTest>

using zorbik::test::whenModal;

namespace {

// Counts every message box that is shown, and remembers their texts.
class BoxWatcher : public QObject {
public:
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                shown << box->text();
        }
        return false;
    }
};

} // namespace

class EndGameTest : public QObject {
    Q_OBJECT
private slots:
    // An outcome on top of another box: closing the top one ends both and quits once.
    void outcomeOverAnotherBoxEndsEverything() {
        TForm1 form;
        form.show();
        BoxWatcher watcher;
        qApp->installEventFilter(&watcher);
        QSignalSpy quits(qApp, &QCoreApplication::aboutToQuit);

        bool innerReturned = false;
        whenModal([&](QWidget*) {
            // The first box is open: an outcome now opens over it.
            whenModal([](QWidget* top) { qobject_cast<QMessageBox*>(top)->accept(); });
            form.rules().endGame("Программист помер от голода !");
            innerReturned = true;
        });
        form.rules().endGame("Программист лопнул от переедания !");

        QVERIFY(innerReturned);
        QVERIFY(form.gameOver());
        QCOMPARE(watcher.shown, (QStringList{QStringLiteral("Программист лопнул от переедания !"),
                                             QStringLiteral("Программист помер от голода !")}));
        // Code resuming after the boxes can open nothing more.
        form.rules().showMessage("Программист вырос");
        form.rules().endGame("Программист стал великим программистом");
        QCOMPARE(watcher.shown.size(), 2);
        qApp->removeEventFilter(&watcher);
    }

    // A name that begins with U+FEFF reaches the boxes whole, though Qt's own reading of
    // UTF-8 takes that for a byte order mark: the grown-up pet's message and its outcome.
    void nameKeepsALeadingByteOrderMark() {
        TForm1 form;
        form.show();
        BoxWatcher watcher;
        qApp->installEventFilter(&watcher);
        form.state().setName("\uFEFFКузя");
        form.state().set(zorbik::StatId::know, 100);
        form.state().set(zorbik::StatId::kind, 100);
        form.state().set(zorbik::StatId::len, 0);
        form.action("N41")->trigger(); // "Закончить"
        const auto accept = [](QWidget* top) { qobject_cast<QMessageBox*>(top)->accept(); };
        whenModal([&](QWidget* top) {
            whenModal(accept);
            accept(top);
        });
        form.tickNow(zorbik::GameTimerId::Timer6);
        const QString name = QChar(0xFEFF) + QStringLiteral("Кузя");
        QCOMPARE(watcher.shown,
                 (QStringList{name + QStringLiteral(" вырос"),
                              name + QStringLiteral(" стал великим программистом")}));
        qApp->removeEventFilter(&watcher);
    }
};

ZORBIK_WINDOW_TEST_MAIN(EndGameTest)
#include "test_end_game.moc"
