#include "widgets/ProgramIcon.h"

#include <QDir>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace zorbik::ui {

namespace {

// Used only as a window and about-box icon, so every mode and state shows the same pictures.
class ProgramIconEngine : public QIconEngine {
public:
    ProgramIconEngine() {
        const QString prefix = QStringLiteral("zorbik-");
        // Filtered by hand: a name filter would compile a regular expression, and pull in
        // its library, for nothing else in the program.
        for (const QString& file : QDir(kFolder).entryList(QDir::Files)) {
            if (!file.startsWith(prefix) || !file.endsWith(QLatin1String(".bmp")))
                continue;
            bool number = false;
            const int side = file.mid(prefix.size()).chopped(4).toInt(&number);
            if (number && side > 0)
                drawings_.push_back({side, kFolder + QLatin1Char('/') + file, {}});
        }
        std::sort(drawings_.begin(), drawings_.end(),
                  [](const Drawing& a, const Drawing& b) { return a.side < b.side; });
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ZorbikProgramIcon"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const Drawing& drawing : drawings_)
            sizes.append(QSize(drawing.side, drawing.side));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (drawings_.empty())
            return {};
        const int largest = drawings_.back().side;
        return size.boundedTo(QSize(largest, largest));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize wanted = actualSize(size, mode, state);
        if (wanted.isEmpty())
            return {};
        const int side = std::max(wanted.width(), wanted.height());
        auto drawing = std::find_if(drawings_.begin(), drawings_.end(),
                                    [side](const Drawing& d) { return d.side >= side; });
        if (drawing == drawings_.end())
            drawing = drawings_.end() - 1;
        if (drawing->image.isNull())
            drawing->image = QImage(drawing->path);
        if (drawing->image.size() == wanted)
            return QPixmap::fromImage(drawing->image);
        return QPixmap::fromImage(
            drawing->image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
    }

private:
    static inline const QString kFolder = QStringLiteral(":/icons");

    struct Drawing {
        int side;
        QString path;
        QImage image; // read on first use
    };
    std::vector<Drawing> drawings_;
};

} // namespace

const QIcon& programIcon() {
    static const QIcon icon(new ProgramIconEngine);
    return icon;
}

} // namespace zorbik::ui
