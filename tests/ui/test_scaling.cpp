// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The windows at the scale ctest runs them at (QT_SCALE_FACTOR 1, 1.5 and 2): the pet's pixels
// all the same size, the about box's icon drawn for the scale, focus marks that show, and the
// menu bar's bottom line in one piece.
#include "support/ui/WindowTestMain.h"
#include "widgets/PetPicture.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit5.h"

#include <QLabel>
#include <QMenuBar>
#include <QStyleFactory>
#include <QtTest>

#include <cmath>

namespace {

qreal scale() {
    return qApp->devicePixelRatio();
}

bool wholeScale() {
    return std::ceil(scale()) == scale();
}

// Device pixels, compared as they are.
QImage pixels(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    out.setDevicePixelRatio(1);
    return out;
}

QImage grabbed(QWidget& widget) {
    return pixels(widget.grab().toImage());
}

// Darkness of a pixel, 0 for white and 1 for black.
double ink(QRgb pixel) {
    return 1.0 - qGray(pixel) / 255.0;
}

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInfo("scale %g", scale()); }

    // Stripes one pixel wide come out equally wide, whatever the scale; at a whole scale they
    // stay pure black and white, each exactly that many pixels.
    void petPixelsEven() {
        QImage stripes(100, 100, QImage::Format_RGB32);
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        PetPicture picture;
        picture.resize(100, 100);
        picture.setImage(stripes);
        const QImage shown = grabbed(picture);
        const qreal s = scale();
        QCOMPARE(shown.width(), qRound(100 * s));

        const int row = shown.height() / 2;
        for (int column = 0; column < 100; column += 2) {
            // The stripe's own device pixels and half of each white neighbour.
            const int from = std::max(0, int(std::floor((column - 0.5) * s)));
            const int to = std::min(shown.width(), int(std::ceil((column + 1.5) * s)));
            double total = 0;
            for (int x = from; x < to; ++x) {
                total += ink(shown.pixel(x, row));
                if (wholeScale())
                    QVERIFY(ink(shown.pixel(x, row)) == 0 || ink(shown.pixel(x, row)) == 1);
            }
            QVERIFY2(std::abs(total - s) < (wholeScale() ? 1e-9 : 0.2),
                     qPrintable(QStringLiteral("stripe %1 is %2 pixels").arg(column).arg(total)));
        }
    }

    // At a whole scale the pet is the picture enlarged pixel for pixel, as sharp as at 1x.
    void petCrispAtWholeScales() {
        if (!wholeScale())
            QSKIP("fractional scale");
        const QImage wait1 =
            QImage(QStringLiteral(":/images/WAIT1.bmp")).convertToFormat(QImage::Format_RGB32);
        PetPicture picture;
        picture.resize(100, 100);
        picture.setImage(wait1);
        const int side = qRound(100 * scale());
        QCOMPARE(grabbed(picture), pixels(wait1.scaled(side, side)));
    }

    // The about box's icon is the picture drawn for the scale's pixel size, never stretched.
    void aboutIconDrawnForTheScale() {
        TAboutBox about;
        about.show();
        const QPixmap icon = about.findChild<QLabel*>(QStringLiteral("ProgramIcon"))->pixmap();
        const int side = qRound(32 * scale());
        QCOMPARE(icon.size(), QSize(side, side));
        QCOMPARE(icon.deviceIndependentSize(), QSizeF(32, 32));
        const QString drawn = QStringLiteral(":/icons/zorbik-%1.png").arg(side);
        if (QFile::exists(drawn)) {
            QCOMPARE(pixels(icon.toImage()), pixels(QImage(drawn)));
        }
    }

    // A focused check box, colour bar or button shows a mark round it, also when the focus did
    // not come from the keyboard (as when a dialog opens).
    void focusMarks() {
        TForm5 settings;
        TAboutBox about;
        const std::pair<QDialog*, QStringList> controls[] = {
            {&settings, {"CheckBox1", "CheckBox3", "Bar2"}}, {&about, {"OKButton"}}};
        for (const auto& [dialog, names] : controls) {
            dialog->show();
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            for (const QString& name : names) {
                auto* control = dialog->findChild<QWidget*>(name);
                control->clearFocus();
                const QImage plain = grabbed(*control);
                control->setFocus(Qt::OtherFocusReason);
                QVERIFY2(control->hasFocus(), qPrintable(name));
                const QImage marked = grabbed(*control);
                int changed = 0;
                for (int y = 0; y < plain.height(); ++y)
                    for (int x = 0; x < plain.width(); ++x)
                        changed += plain.pixel(x, y) != marked.pixel(x, y);
                // At least a line along half the control's outline.
                const int enough = qRound((control->width() + control->height()) * scale());
                QVERIFY2(
                    changed >= enough,
                    qPrintable(
                        QStringLiteral("%1: %2 pixels of %3").arg(name).arg(changed).arg(enough)));
            }
            dialog->hide();
        }
    }

    // The line under the menu bar runs unbroken under every item, in the shade the stock
    // style gives it.
    void menuBarLineInOnePiece() {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenuBar* bar = window.menuBar();
        // Captions plain, as the idle bar shows them and the stock style would not.
        for (QAction* menu : bar->actions())
            menu->setText(menu->text().remove(u'&'));
        const QImage ours = grabbed(*bar);

        std::unique_ptr<QStyle> stock(QStyleFactory::create(QStringLiteral("Fusion")));
        bar->setStyle(stock.get());
        const QImage plain = grabbed(*bar);
        bar->setStyle(nullptr);
        // The rows where the stock style draws the line under an item's middle.
        const int middle = qRound(10 * scale());
        const QRgb background = plain.pixel(middle, 0);
        QList<int> rows;
        for (int y = plain.height() / 2; y < plain.height(); ++y) {
            if (plain.pixel(middle, y) != background)
                rows.append(y);
        }
        QVERIFY(!rows.isEmpty());
        const QRgb shade = plain.pixel(middle, rows.first());
        for (int y : rows)
            for (int x = 0; x < ours.width(); ++x)
                QVERIFY2(ours.pixel(x, y) == shade,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
};

ZORBIK_WINDOW_TEST_MAIN(ScalingTest)
#include "test_scaling.moc"
