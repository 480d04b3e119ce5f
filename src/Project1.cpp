#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "version.h"
#include "widgets/GameLook.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorbik"));
    QApplication::setOrganizationName(QString::fromUtf8(zorbik::version::kCompanyName));
    QApplication::setApplicationVersion(QString::fromUtf8(zorbik::version::kProductVersion));
    QApplication::setDesktopFileName(QStringLiteral("zorbik"));
    QApplication::setStyle(
        new zorbik::ui::GameStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setFont(zorbik::ui::gameFont());

    // Created once each, in this order, and kept for the whole run.
    TForm1 Form1;
    TForm4 Form4(&Form1);
    TAboutBox AboutBox(&Form1);
    TForm2 Form2(Form1.state(), &Form1);
    TForm5 Form5(&Form1);
    Form1.setDialogs(&Form4, &AboutBox, &Form2, &Form5);
    QObject::connect(&Form5, &TForm5::closedWithSettings, &Form1, &TForm1::applySettings);

    Form1.show();
    return QApplication::exec();
}
