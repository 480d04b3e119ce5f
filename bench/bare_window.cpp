// The yardstick for the game's start-up and idle cost: a bare main window of the game's
// size with a menu bar, and nothing else. With --timer it also runs one 100 ms timer that
// sets a label, the least a window with a clock must do. With --report-paint it prints,
// on stderr, when its first paint happened (ms since the program started).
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
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const bool withTimer = args.contains(QStringLiteral("--timer"));
    const bool report = args.contains(QStringLiteral("--report-paint"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    // The game's six top-level menus, one item each, so the bar is as wide as the game's.
    for (const char* title : {"Файл", "Кушать", "Лечить", "Обучать", "Развлечения", "Наказать"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("-"));

    auto* client = new Client(sinceStart, report);
    client->setFixedSize(358, 144);
    window.setCentralWidget(client);

    auto* label = new QLabel(client);
    label->move(32, 120);
    QTimer clock;
    if (withTimer) {
        QObject::connect(&clock, &QTimer::timeout, label, [label] {
            label->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
            label->adjustSize();
        });
        clock.start(100);
    }

    window.show();
    return QApplication::exec();
}
