// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "support/ui/ModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace zorbik::test {

void whenModal(std::function<void(QWidget*)> act, int timeoutMs) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* poll = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            QPointer<QWidget> box = modal;
            act(modal);
            // A check that failed inside returned early, leaving the box open and its exec()
            // waiting for ever: it is closed, and the test fails now rather than hang. Looked
            // at from the box's own loop, so that a box whose exec() is ending anyway (the
            // game quitting leaves every loop) is gone by then.
            if (box && box->isVisible()) {
                QTimer::singleShot(0, box, [box] {
                    if (!box->isVisible())
                        return;
                    const QString title = box->windowTitle();
                    if (auto* dialog = qobject_cast<QDialog*>(box.data()))
                        dialog->reject();
                    else
                        box->close();
                    if (!QTest::currentTestFailed())
                        QTest::qFail(qPrintable(QStringLiteral("the box \"%1\" was still open "
                                                               "when the test was done with it")
                                                    .arg(title)),
                                     __FILE__, __LINE__);
                });
            }
        } else if (clock->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(5);
}

QAbstractButton* buttonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QStringList buttonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* button : box->buttons())
        texts << button->text();
    return texts;
}

} // namespace zorbik::test
