// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "MessageBoxes.h"

#include "widgets/GameLook.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

namespace zorbik::ui {

namespace {

// Texts are built from the pet's name as typed, so they are shown as typed: "<b>" is no
// markup here. Qt puts a box over its parent; the game's boxes sit in the screen's centre.
class GameBox : public QMessageBox {
public:
    GameBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
            QWidget* parent)
        : QMessageBox(icon, caption, QString(), buttons, parent) {
        setTextFormat(Qt::PlainText);
        setText(text);
        // A box is gone in a moment: an empty icon of its own spares converting the main
        // window's for it.
        setWindowIcon(QIcon());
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
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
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
