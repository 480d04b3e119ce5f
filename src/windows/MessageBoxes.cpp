// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/MessageBoxes.h"

#include "widgets/GameLook.h"
#include "widgets/OwnFrame.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>

namespace zorbik::ui {

namespace {

// Qt makes a box wide enough for its title in the box's own small font; the window manager
// draws it larger, between its buttons. A row as wide as the title needs keeps it whole.
void wholeCaption(QMessageBox* box) {
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(captionWidth(box->windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// Texts are built from the pet's name as typed, so they are shown as typed: "<b>" is no
// markup here. Qt puts a box over its parent; the game's boxes sit in the screen's centre.
class GameBox : public QMessageBox {
public:
    GameBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
            QWidget* parent)
        : QMessageBox(icon, caption, QString(), buttons, parent) {
        setTextFormat(Qt::PlainText);
        setText(text);
        wholeCaption(this);
        if (wantsOwnFrame(parent))
            giveOwnFrame(this);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // settles the box's size first
        if (!event->spontaneous())
            centreOnScreen(this);
    }
};

} // namespace

void showMessage(QWidget* parent, const QString& text) {
    GameBox box(QMessageBox::NoIcon, kAppTitle, text, QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

bool askYesNo(QWidget* parent, const QString& caption, const QString& text) {
    GameBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, parent);
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("MessageBoxes", "Да"), QMessageBox::YesRole);
    box.addButton(QCoreApplication::translate("MessageBoxes", "Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

void showError(QWidget* parent, const QString& message, const QString& reason) {
    GameBox box(QMessageBox::Critical, kAppTitle, withFullStop(message), QMessageBox::Ok, parent);
    box.setInformativeText(reason);
    box.exec();
}

QString withFullStop(const QString& message) {
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

} // namespace zorbik::ui
