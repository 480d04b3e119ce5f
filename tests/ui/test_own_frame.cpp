// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The game's own frame for boxes and dialogs where Qt would draw one with minimise and
// maximise: the client area kept whole inside it, a close box that closes, nothing elsewhere.
#include "widgets/GameLook.h"
#include "widgets/OwnFrame.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

using namespace zorbik;

class OwnFrameTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::setUpApplication(); }

    void onlyOnWayland() { QVERIFY(!ui::wantsOwnFrame(nullptr)); }

    // Controls at fixed places keep their places in the client area; the window grows by
    // the frame and stays fixed.
    void fixedPlacesMoveIn() {
        QDialog dialog;
        dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint);
        auto* label = new QLabel(QStringLiteral("x"), &dialog);
        label->setGeometry(10, 20, 50, 15);
        dialog.setFixedSize(200, 100);
        ui::giveOwnFrame(&dialog);
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog.minimumSize(), QSize(206, 133));
        QCOMPARE(dialog.maximumSize(), QSize(206, 133));
        QCOMPARE(label->geometry(), QRect(13, 50, 50, 15));
    }

    // A box keeps its layout inside the frame; its close box closes it only when pressed and
    // released on it, and a press on the title starts no close.
    void closeBoxCloses() {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Запись игры"),
                        QStringLiteral("Записать игру ?"), QMessageBox::Ok);
        ui::giveOwnFrame(&box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        for (QWidget* child : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible())
                QVERIFY2(child->y() >= ui::kOwnFrame.top(), qPrintable(child->objectName()));
        }
        const QPoint close(box.width() - 8 - 9, 15);
        const QPoint title(box.width() / 2, 15);
        QTest::mousePress(&box, Qt::LeftButton, {}, close);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, title);
        QVERIFY(box.isVisible());
        QTest::mouseClick(&box, Qt::LeftButton, {}, title);
        QVERIFY(box.isVisible());

        // The cross and the title are drawn on the bar.
        const QImage shot = box.grab().toImage();
        const QColor window = box.palette().color(QPalette::Window);
        QVERIFY(shot.pixelColor(close * box.devicePixelRatio()) != window);
        bool titleDrawn = false;
        for (int x = box.width() / 2 - 20; x < box.width() / 2 + 20 && !titleDrawn; ++x) {
            for (int y = 8; y < 22 && !titleDrawn; ++y)
                titleDrawn = shot.pixelColor(QPoint(x, y) * box.devicePixelRatio()) != window;
        }
        QVERIFY(titleDrawn);

        QTest::mouseClick(&box, Qt::LeftButton, {}, close);
        QVERIFY(!box.isVisible());
    }
};

QTEST_MAIN(OwnFrameTest)
#include "test_own_frame.moc"
