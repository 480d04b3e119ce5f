// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

class QWidget;
class QWindow;

// Whether anybody can see a top-level window, as the window system tells it. Qt says when a
// window is not exposed: unmapped on X (minimised), or, natively on Wayland, when the
// compositor has stopped sending it frames (minimised, or on no output), which is all a Wayland
// client is told. On X the server and the window manager say more, and Qt passes it over: the
// window fully covered by others (a visibility event), minimised by a window manager that
// keeps it mapped (_NET_WM_STATE_HIDDEN), or on another workspace than the one shown.
class WindowSight : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Call once the window has its native window, before it is first mapped (its show event).
    explicit WindowSight(QWidget& window);
    ~WindowSight() override;

    bool seen() const;

    // Whether each frame drawn costs a round trip with the compositor (native Wayland: a
    // commit and a frame callback, some eight wake-ups in three threads), so that frames
    // are worth drawing together. On X a frame is one image put to the server.
    static bool framesAreDear();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct X;
    void watchX();
    void readWmState();
    void readDesktops();
    void update();

    QWindow* window_;
    X* x_ = nullptr;
    bool covered_ = false;
    bool hiddenByWm_ = false;
    bool elsewhere_ = false;
    bool seen_ = false;
};
