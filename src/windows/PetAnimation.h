// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QImage>
#include <QString>

#include <functional>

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

    // Where every frame drawn is dear (native Wayland: a commit, a frame callback, wake-ups in
    // three threads), the blink and its end are held back for the clock's next frame, so a
    // window at rest draws once a second; the timers keep their phases. clockTicking says
    // whether such a frame is on its way.
    void holdRestingPictures(std::function<bool()> clockTicking);
    // The clock is drawing now, or no longer ticks: a held picture goes into this frame.
    void drawHeld();

    const QString& animationName() const { return animationName_; }
    int frameIndex() const { return frameIndex_; }
    bool animating() const;

private:
    // Puts a whole image on the picture; skipped when it already shows exactly that, so the
    // idle timer costs nothing at rest.
    void show(const QString& name, bool resting = false);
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
    std::function<bool()> clockTicking_;
    QImage held_; // the picture showing_ names, still to be drawn with the clock
};
