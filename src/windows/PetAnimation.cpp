// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/PetAnimation.h"

#include "core/Timer.h"
#include "widgets/PetPicture.h"

#include <QHash>
#include <QtDebug>

#include <utility>

namespace {

const QString kIdle = QStringLiteral("WAIT1");

} // namespace

PetAnimation::PetAnimation(PetPicture& picture, PetPicture& frameSource, zorbik::Timer& timer1,
                           zorbik::Timer& timer2)
    : picture_(picture), frameSource_(frameSource), timer1_(timer1), timer2_(timer2) {
    quietIdleTimerUnlessDue();
}

QImage PetAnimation::loadImage(const QString& name) {
    QImage image(QStringLiteral(":/images/") + name.toUpper() + QStringLiteral(".bmp"));
    if (image.isNull())
        qWarning("PetAnimation: no image named %s", qPrintable(name));
    return image;
}

void PetAnimation::show(const QString& name, bool resting) {
    const QString key = name.toUpper();
    if (key == showing_) {
        if (!resting)
            drawHeld(); // a click wants it now
        return;
    }
    // The idle and blink pictures come back every few seconds, so they are kept, made
    // true-colour once: an 8-bit picture would be converted at every paint, on Qt's worker
    // threads, which wakes three threads instead of one.
    static QHash<QString, QImage> kept;
    auto found = kept.constFind(key);
    if (found == kept.constEnd())
        found = kept.insert(key, loadImage(key).convertToFormat(QImage::Format_RGB32));
    held_ = QImage();
    if (resting && clockTicking_ && clockTicking_())
        held_ = *found;
    else
        picture_.setImage(*found);
    showing_ = key;
    quietIdleTimerUnlessDue();
}

void PetAnimation::holdRestingPictures(std::function<bool()> clockTicking) {
    clockTicking_ = std::move(clockTicking);
}

void PetAnimation::drawHeld() {
    if (held_.isNull())
        return;
    picture_.setImage(held_);
    held_ = QImage();
}

void PetAnimation::quietIdleTimerUnlessDue() {
    timer2_.setQuiet(animating() || showing_ == kIdle);
}

bool PetAnimation::animating() const {
    return timer1_.isEnabled();
}

void PetAnimation::video(const QString& name) {
    animationName_ = name;
    frameIndex_ = 0;
    held_ = QImage(); // the strip's first frame replaces it
    frameSource_.setImage(loadImage(name));
    timer1_.enable(); // a running strip keeps the old rhythm
    quietIdleTimerUnlessDue();
}

void PetAnimation::Timer1Timer() {
    // A tick already queued when the strip ended must not run past its last frame.
    if (frameIndex_ < kFrames) {
        picture_.copyFrom(frameSource_.image(),
                          QRect(kFrameSize * frameIndex_, 0, kFrameSize, kFrameSize));
        showing_.clear();
        ++frameIndex_;
    }
    if (frameIndex_ == kFrames) {
        timer1_.disable();
        quietIdleTimerUnlessDue();
    }
}

void PetAnimation::Timer2Timer() {
    if (!animating())
        show(kIdle, true);
}

void PetAnimation::Timer3Timer() {
    if (!animating())
        show(QStringLiteral("WAIT2"), true);
}

void PetAnimation::Image2Click() {
    show(QStringLiteral("wait2"));
}
