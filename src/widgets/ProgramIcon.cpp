// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/ProgramIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace zorbik::ui {

namespace {

// Used only as a window and about-box icon, so every mode and state shows the same pictures.
class ProgramIconEngine : public QIconEngine {
public:
    ProgramIconEngine() {
        // The sizes tools/draw_images draws for windows, smallest first; named, not listed
        // from the folder, which would cost more than reading a picture.
        for (int side : {16, 22, 24, 32, 48, 64})
            drawings_.push_back({side, QStringLiteral(":/icons/zorbik-%1.bmp").arg(side), {}});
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
        // Each window hands the window manager every size as it is made, the boxes too: a
        // size is converted once and then shared.
        for (const auto& [madeSize, made] : made_) {
            if (madeSize == wanted)
                return made;
        }
        if (drawing->image.isNull())
            drawing->image = QImage(drawing->path);
        const QPixmap made = QPixmap::fromImage(
            drawing->image.size() == wanted
                ? drawing->image
                : drawing->image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        made_.emplace_back(wanted, made);
        return made;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
    }

private:
    struct Drawing {
        int side;
        QString path;
        QImage image; // read on first use
    };
    std::vector<Drawing> drawings_;
    std::vector<std::pair<QSize, QPixmap>> made_;
};

} // namespace

const QIcon& programIcon() {
    static const QIcon icon(new ProgramIconEngine);
    return icon;
}

} // namespace zorbik::ui
