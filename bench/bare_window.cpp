// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The yardstick for the game's start-up and idle cost: a bare main window of the game's
// size with a menu bar, and nothing else. With --clock it also shows the time in a label
// that wakes once a second, just after the second begins: the least a window with a clock
// must do. --timer sets the label from a 100 ms timer instead, as a simple clock would.
// With --report-paint it prints, on stderr, when its first paint happened (ms since start).
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QTime>
#include <QTimer>

#include <cstdio>

namespace {

class Client : public QWidget {
public:
    Client(const QElapsedTimer& sinceStart, bool report)
        : sinceStart_(sinceStart), report_(report) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        if (report_ && !painted_) {
            painted_ = true;
            std::fprintf(stderr, "first paint after %lld ms\n",
                         static_cast<long long>(sinceStart_.elapsed()));
        }
        QWidget::paintEvent(event);
    }

private:
    const QElapsedTimer& sinceStart_;
    bool report_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    // The game's own X setting (src/startup/Project1.cpp): no shared-memory painting, whose round
    // trips would wake this window twice more a second than the game.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const bool withTimer = args.contains(QStringLiteral("--timer"));
    const bool withClock = args.contains(QStringLiteral("--clock"));
    const bool report = args.contains(QStringLiteral("--report-paint"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    // The game's seven top-level menus, one item each, so the bar is the game's.
    for (const char* title :
         {"Файл", "Кушать", "Лечить", "Обучать", "Развлечения", "Наказать", "?"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("-"));

    auto* client = new Client(sinceStart, report);
    client->setFixedSize(358, 144);
    window.setCentralWidget(client);

    auto* label = new QLabel(client);
    label->move(32, 120);
    QTimer clock;
    clock.setTimerType(Qt::PreciseTimer);
    const auto showTime = [label, &clock, withClock] {
        const QTime now = QTime::currentTime();
        label->setText(now.toString(QStringLiteral("HH:mm:ss")));
        label->adjustSize();
        if (withClock)
            clock.start(1000 - now.msec() + 15);
    };
    QObject::connect(&clock, &QTimer::timeout, label, showTime);
    if (withTimer) {
        clock.start(100);
    } else if (withClock) {
        clock.setSingleShot(true);
        showTime();
    }

    window.show();
    return QApplication::exec();
}
