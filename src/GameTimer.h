#pragma once

#include "core/Timer.h"

#include <QObject>
#include <QTimer>

// A QTimer with the game's semantics: a second enable keeps the phase, a new period on a
// running timer restarts it, a period of 0 never fires (a bare QTimer would fire on every
// idle pass), and a period beyond QTimer's int range saturates instead of wrapping.
class GameTimer : public QObject, public zorbik::Timer {
    Q_OBJECT
public:
    GameTimer(std::uint32_t period, bool enabled, QObject* parent = nullptr);

    void enable() override;
    void disable() override;
    bool isEnabled() const override { return enabled_; }
    void setPeriod(std::uint32_t ms) override;
    std::uint32_t period() const override { return period_; }

    // What QTimer is really given; differs from period() only when saturated.
    int effectiveInterval() const;

signals:
    void timeout();

private:
    void arm();

    QTimer timer_;
    std::uint32_t period_;
    bool enabled_ = false;
};
