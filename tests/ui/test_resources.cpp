// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The pet's pictures and the icons as the game finds them in its resources: sizes, file format,
// background, frame borders, motion between frames, the program icon's pictures and the
// desktop's, and the sizes the main window offers.
#include "support/ui/WindowTestMain.h"
#include "windows/Unit1.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QSet>
#include <QtEndian>
#include <QtTest>

namespace {

// The hicolor theme's sizes.
constexpr int kDesktopSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QByteArray resourceBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

template <typename T> T at(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

QImage frame(const QImage& strip, int k) {
    return strip.copy(100 * k, 0, 100, 100).convertToFormat(QImage::Format_RGB32);
}

int litPixels(const QImage& image) {
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += (image.pixel(x, y) & 0xffffff) != 0;
    return lit;
}

QRgb mostFrequent(const QImage& image) {
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                ++count[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return best;
}

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT
private slots:
    void pictures_data() {
        QTest::addColumn<int>("frames");
        QTest::addColumn<QColor>("background");
        const QColor sky(128, 255, 255);
        QTest::newRow("WAIT1") << 1 << sky;
        QTest::newRow("WAIT2") << 1 << sky;
        for (const char* name :
             {"EAT1", "EAT2", "EAT3", "DRINK", "READ", "WRITE", "PC", "TV", "RUN"})
            QTest::newRow(name) << 6 << sky;
        QTest::newRow("DOKTOR") << 6 << QColor(124, 255, 255);
        QTest::newRow("N1") << 6 << QColor(0, 0, 0);
    }

    // Each picture is an uncompressed 8-bit palettised BMP of 100 x 100 per frame, on its
    // background, with a one-pixel black border round every frame.
    void pictures() {
        QFETCH(int, frames);
        QFETCH(QColor, background);
        const QString path =
            QStringLiteral(":/images/") + QString::fromLatin1(QTest::currentDataTag()) + ".bmp";

        const QByteArray bytes = resourceBytes(path);
        QVERIFY2(bytes.size() > 54, qPrintable(path));
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(at<qint32>(bytes, 18), 100 * frames);
        QCOMPARE(std::abs(at<qint32>(bytes, 22)), 100);
        QCOMPARE(at<quint16>(bytes, 28), quint16(8)); // bits per pixel
        QCOMPARE(at<quint32>(bytes, 30), quint32(0)); // BI_RGB: no compression
        QVERIFY(at<quint32>(bytes, 46) <= 256);       // colours used

        const QImage image(path);
        QCOMPARE(image.size(), QSize(100 * frames, 100));
        QCOMPARE(image.format(), QImage::Format_Indexed8);

        for (int k = 0; k < frames; ++k) {
            const QImage f = frame(image, k);
            for (int i = 0; i < 100; ++i) {
                for (QPoint p : {QPoint(i, 0), QPoint(i, 99), QPoint(0, i), QPoint(99, i)})
                    QVERIFY2(QColor(f.pixel(p)) == Qt::black,
                             qPrintable(QStringLiteral("frame %1 border at %2,%3")
                                            .arg(k)
                                            .arg(p.x())
                                            .arg(p.y())));
            }
            QCOMPARE(QColor(f.pixel(1, 1)), background);
            QCOMPARE(QColor(f.pixel(98, 1)), background);
            QCOMPARE(QColor(mostFrequent(f)), background);
        }
    }

    void strips_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"EAT1", "EAT2", "EAT3", "DRINK", "DOKTOR", "READ", "WRITE", "PC", "TV", "RUN", "N1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Neighbouring frames of a strip differ, so playing it shows movement.
    void strips() {
        QFETCH(QString, name);
        const QImage strip(QStringLiteral(":/images/") + name + ".bmp");
        for (int k = 0; k + 1 < 6; ++k)
            QVERIFY2(frame(strip, k) != frame(strip, k + 1), qPrintable(QString::number(k)));
    }

    // In the dark: frames 0 and 3 show open eyes, 1 and 4 narrowed ones, 2 and 5 nothing.
    void darknessShowsOnlyEyes() {
        const QImage strip(QStringLiteral(":/images/N1.bmp"));
        QCOMPARE(litPixels(frame(strip, 2)), 0);
        QCOMPARE(litPixels(frame(strip, 5)), 0);
        for (int k : {0, 3}) {
            QVERIFY(litPixels(frame(strip, k + 1)) > 0);
            QVERIFY(litPixels(frame(strip, k)) > 2 * litPixels(frame(strip, k + 1)));
        }
    }

    // The window icon holds a 32 x 32 and a 16 x 16 picture in 16 colours: a yellow face,
    // blue eyes, a black outline, see-through round it.
    void windowIcon() {
        const QString path = QStringLiteral(":/icons/zorbik.ico");
        const QByteArray bytes = resourceBytes(path);
        QVERIFY(bytes.size() > 6 + 2 * 16);
        QCOMPARE(at<quint16>(bytes, 2), quint16(1)); // an icon
        QCOMPARE(at<quint16>(bytes, 4), quint16(2));
        for (int i = 0; i < 2; ++i) {
            const int entry = 6 + 16 * i;
            QCOMPARE(quint8(bytes[entry]), quint8(i == 0 ? 32 : 16));
            QCOMPARE(quint8(bytes[entry + 2]), quint8(16)); // colours
            QCOMPARE(at<quint16>(bytes, entry + 6), quint16(4));
        }

        QImageReader reader(path);
        QCOMPARE(reader.imageCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const int size = i == 0 ? 32 : 16;
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            const QColor face(mostFrequent(image));
            QVERIFY(face.red() > 200 && face.green() > 200 && face.blue() < 80);
            bool blue = false;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    blue = blue || QColor(image.pixel(x, y)) == QColor(0, 0, 255);
            QVERIFY(blue);
            int x = 0;
            while (qAlpha(image.pixel(x, size / 2)) == 0)
                ++x;
            QCOMPARE(QColor(image.pixel(x, size / 2)), QColor(Qt::black));
        }
    }

    // Every hicolor size is the one face: drawn smoothly (more than the 16 colours of the
    // program icon's pixel art), see-through round it, with the blue eyes, the red mouth and the
    // yellow face in the same places.
    void desktopIcons_data() {
        QTest::addColumn<int>("size");
        for (int size : kDesktopSizes)
            QTest::addRow("%d", size) << size;
    }
    void desktopIcons() {
        QFETCH(int, size);
        const QImage image = QImage(QStringLiteral(":/icons/zorbik-%1.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QSet<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() > 16);

        // Places on the drawing's 64-unit grid.
        const auto at = [&](double x, double y) {
            return QColor(image.pixel(int(x * size / 64), int(y * size / 64)));
        };
        for (const QColor eye : {at(21.7, 30.3), at(41.7, 30.3)})
            QVERIFY2(eye.blue() > 150 && eye.blue() > eye.red() + 50, qPrintable(eye.name()));
        const QColor mouth = at(32, 45);
        QVERIFY2(mouth.red() > mouth.green() + 40 && mouth.red() > mouth.blue() + 20,
                 qPrintable(mouth.name()));
        const QColor face = at(32, 24);
        QVERIFY2(face.red() > 200 && face.green() > 150 && face.blue() < 100,
                 qPrintable(face.name()));
    }

    // The main window offers the window manager every size up to 64 px, each exactly as
    // drawn; the larger ones are for the desktop's icon theme, not for every window.
    void windowOffersSizesUpTo64() {
        TForm1 window;
        const QIcon icon = window.windowIcon();
        QList<QSize> sizes;
        for (int size : kDesktopSizes) {
            if (size <= 64)
                sizes.append(QSize(size, size));
        }
        QCOMPARE(icon.availableSizes(), sizes);
        for (const QSize& size : sizes) {
            QImage drawn(QStringLiteral(":/icons/zorbik-%1.png").arg(size.width()));
            QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                     drawn.convertToFormat(QImage::Format_ARGB32));
        }
        for (QMenu* popup : window.findChildren<QMenu*>())
            QVERIFY(popup->windowIcon().isNull());
    }
};

ZORBIK_WINDOW_TEST_MAIN(ResourcesTest)
#include "test_resources.moc"
