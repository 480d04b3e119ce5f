// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QImage>
#include <QString>

namespace zorbik {
class Timer;
}
class PetPicture;

// The pet picture's life: the idle picture, the blink, and a command's six-frame strip
// played once at the frame timer's rhythm.
class PetAnimation {
public:
    static constexpr int kFrameSize = 100;
    static constexpr int kFrames = 6;

    // picture shows the pet; frameSource holds the loaded strip; timer1 paces the frames;
    // timer2 brings the idle picture back, and is quiet whenever it has nothing to bring.
    PetAnimation(PetPicture& picture, PetPicture& frameSource, zorbik::Timer& timer1,
                 zorbik::Timer& timer2);

    // Looks an image up by name, without regard to case ("wait2" finds "WAIT2"), as stored:
    // 8-bit palettised. Strips are not kept: each is decoded when it starts, so memory stays
    // flat however many have played; only the two idle pictures are kept once shown.
    static QImage loadImage(const QString& name);

    void video(const QString& name);
    void Timer1Timer(); // next frame
    void Timer2Timer(); // idle picture
    void Timer3Timer(); // blink
    void Image2Click(); // blink at once, also mid-animation

    const QString& animationName() const { return animationName_; }
    int frameIndex() const { return frameIndex_; }
    bool animating() const;

private:
    // Puts a whole image on the picture; skipped when it already shows exactly that, so the
    // idle timer costs nothing at rest.
    void show(const QString& name);
    // The idle tick can change the picture only at rest, and only when it shows something
    // other than the idle picture.
    void quietIdleTimerUnlessDue();

    PetPicture& picture_;
    PetPicture& frameSource_;
    zorbik::Timer& timer1_;
    zorbik::Timer& timer2_;
    QString animationName_;
    int frameIndex_ = 0;
    QString showing_; // upper-case name of the whole image on the picture, or empty
};
