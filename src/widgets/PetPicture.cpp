// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/PetPicture.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

PetPicture::PetPicture(QWidget* parent) : QWidget(parent) {}

void PetPicture::setImage(const QImage& image) {
    image_ = image; // the game's 8-bit pictures stay a quarter of their true-colour size
    // Clearing the cache makes the next paint rebuild it from the new image.
    scaled_ = QImage();
    update();
}

void PetPicture::copyFrom(const QImage& source, const QRect& from) {
    if (image_.isNull()) {
        image_ = QImage(from.size(), QImage::Format_RGB32);
        image_.fill(Qt::white);
    } else if (image_.format() != QImage::Format_RGB32) {
        image_.convertTo(QImage::Format_RGB32); // a painter cannot draw onto 8-bit pixels
    }
    QPainter painter(&image_);
    // Source mode replaces the covered pixels, alpha included, instead of blending over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Only the rectangle is made true-colour for drawing, not a whole 8-bit strip.
    painter.drawImage(QPoint(0, 0), source.copy(from));
    painter.end();
    // The image changed, so the scaled copy is stale.
    scaled_ = QImage();
    update();
}

void PetPicture::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal scale = devicePixelRatioF();
    const qreal whole = std::ceil(scale);
    // At a whole ratio such as 2, the painter enlarges each pixel to a 2 by 2 block itself,
    // smoothing being off.
    if (whole == scale) {
        painter.drawImage(QPoint(0, 0), image_);
        return;
    }
    // For a 100 by 80 image at ratio 1.5, whole is 2. It is enlarged nearest-neighbour to 200 by
    // 160, then smoothed down to 150 by 120.
    const QSize device(qRound(image_.width() * scale), qRound(image_.height() * scale));
    // The scaled copy is rebuilt only when the device size changes.
    if (scaled_.size() != device) {
        scaled_ = image_
                      .scaled(image_.size() * static_cast<int>(whole), Qt::IgnoreAspectRatio,
                              Qt::FastTransformation)
                      .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // With the ratio set, the 150 by 120 device pixels cover the picture's 100 by 80 logical area.
    scaled_.setDevicePixelRatio(scale);
    painter.drawImage(QPoint(0, 0), scaled_);
}

void PetPicture::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the picture before its release is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
