#pragma once

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

#include <QDialog>
#include <QString>

#include <initializer_list>

namespace zorbik::test {

// The five windows as the program creates and wires them, in its order.
struct GameWindows {
    TForm1 form;
    TForm4 credits{&form};
    TAboutBox about{&form};
    TForm2 name{form.state(), &form};
    TForm5 settings{&form};

    GameWindows() {
        form.setDialogs(&credits, &about, &name, &settings);
        QObject::connect(&settings, &TForm5::closedWithSettings, &form, &TForm1::applySettings);
    }
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    QDialog* dialog(const QString& objectName) {
        for (QDialog* d : std::initializer_list<QDialog*>{&credits, &about, &name, &settings}) {
            if (d->objectName() == objectName)
                return d;
        }
        return nullptr;
    }
};

} // namespace zorbik::test
