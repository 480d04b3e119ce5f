#include "widgets/PetPicture.h"

#include <QMouseEvent>
#include <QPainter>

PetPicture::PetPicture(QWidget* parent) : QWidget(parent) {}

void PetPicture::setImage(const QImage& image) {
    image_ = image.convertToFormat(QImage::Format_RGB32);
    update();
}

void PetPicture::copyFrom(const QImage& source, const QRect& from) {
    if (image_.isNull()) {
        image_ = QImage(from.size(), QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), source, from);
    painter.end();
    update();
}

void PetPicture::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), image_);
}

void PetPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
