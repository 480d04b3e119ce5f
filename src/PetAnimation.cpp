/*
 * Shows the pet's pictures in a PetPicture, either a still by name or an animation strip played
 * one frame per tick of timer1. Images come from the resource folder by upper-cased name. The
 * strip goes into frameSource, and each tick copies its next square into the shown picture. The
 * idle ticks show WAIT1 or WAIT2 only while no strip runs.
 */
#include "PetAnimation.h"

#include "core/Timer.h"
#include "widgets/PetPicture.h"

#include <QHash>
#include <QtDebug>

PetAnimation::PetAnimation(PetPicture& picture, PetPicture& frameSource, zorbik::Timer& timer1)
    : picture_(picture), frameSource_(frameSource), timer1_(timer1) {}

QImage PetAnimation::loadImage(const QString& name) {
    // Shared by every instance for the whole run. Keys are upper-cased, so "wait2" and "WAIT2"
    // share one entry.
    static QHash<QString, QImage> cache;
    const QString key = name.toUpper();
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        // Kept in the pictures' own format so that showing one copies nothing.
        QImage image(QStringLiteral(":/images/") + key + QStringLiteral(".bmp"));
        if (image.isNull())
            qWarning("PetAnimation: no image named %s", qPrintable(name));
        // A missing image is cached as a null image too, so its warning is given once per name.
        found = cache.insert(key, image.convertToFormat(QImage::Format_RGB32));
    }
    return *found;
}

void PetAnimation::show(const QString& name) {
    const QString key = name.toUpper();
    if (key == showing_)
        return;
    picture_.setImage(loadImage(key));
    showing_ = key;
}

bool PetAnimation::animating() const {
    return timer1_.isEnabled();
}

void PetAnimation::video(const QString& name) {
    animationName_ = name;
    frameIndex_ = 0;
    frameSource_.setImage(loadImage(name));
    timer1_.enable(); // a running strip keeps the old rhythm
}

void PetAnimation::Timer1Timer() {
    // A tick already queued when the strip ended must not run past its last frame.
    if (frameIndex_ >= kFrames) {
        timer1_.disable();
        return;
    }
    picture_.copyFrom(frameSource_.image(),
                      QRect(kFrameSize * frameIndex_, 0, kFrameSize, kFrameSize));
    // Cleared so that a later show of the still that was there before repaints instead of being
    // skipped.
    showing_.clear();
    ++frameIndex_;
    if (frameIndex_ == kFrames)
        timer1_.disable();
}

void PetAnimation::Timer2Timer() {
    if (!animating())
        show(QStringLiteral("WAIT1"));
}

void PetAnimation::Timer3Timer() {
    if (!animating())
        show(QStringLiteral("WAIT2"));
}

void PetAnimation::Image2Click() {
    show(QStringLiteral("wait2"));
}
