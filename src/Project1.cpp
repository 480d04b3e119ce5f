#include "CommandLine.h"
#include "Platform.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "WaylandFrames.h"
#include "version.h"
#include "widgets/GameLook.h"

#include <QApplication>
#include <QStyleFactory>

#include <memory>
#include <optional>

namespace {

struct Dialogs {
    TForm4 Form4;
    TAboutBox AboutBox;
    TForm2 Form2;
    TForm5 Form5;

    explicit Dialogs(TForm1& Form1)
        : Form4(&Form1), AboutBox(&Form1), Form2(Form1.state(), &Form1), Form5(&Form1) {
        Form1.setDialogs(&Form4, &AboutBox, &Form2, &Form5);
        QObject::connect(&Form5, &TForm5::closedWithSettings, &Form1, &TForm1::applySettings);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    // Every repaint through X shared memory costs a round trip that wakes the program again;
    // the game repaints little, so plain requests are cheaper. The player's choice stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    const zorbik::cli::CommandLine commandLine = zorbik::cli::parse(argc, argv);
    if (commandLine.request != zorbik::cli::Request::Play)
        return zorbik::cli::answer(commandLine);
    if (const std::optional<int> status = zorbik::platform::prepare(commandLine.platformGiven))
        return *status;
    auto opening = std::make_unique<zorbik::platform::OpeningDisplay>(
        zorbik::platform::Environment::current());
    QApplication app(argc, argv);
    opening.reset();
    zorbik::platform::keepWindowsNormalOnWayland(app);
    QApplication::setApplicationName(QStringLiteral("Zorbik"));
    QApplication::setOrganizationName(QString::fromUtf8(zorbik::version::kCompanyName));
    QApplication::setApplicationVersion(QString::fromUtf8(zorbik::version::kProductVersion));
    QApplication::setDesktopFileName(QStringLiteral("zorbik"));
    QApplication::setStyle(
        new zorbik::ui::GameStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setFont(zorbik::ui::gameFont());

    // Created once each, in this order, and kept for the whole run. The first frame needs
    // only the main window; the dialogs follow it.
    TForm1 Form1;
    std::optional<Dialogs> dialogs;
    QObject::connect(&Form1, &TForm1::dialogsNeeded, &Form1, [&] {
        if (dialogs)
            return;
        dialogs.emplace(Form1);
    });

    Form1.show();
    return QApplication::exec();
}
