// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QColor>
#include <QProgressBar>

// A stat gauge: white track, one-pixel black border, fill from the left, "N%" centred and
// drawn in the inverse of whatever lies under it, so it reads over fill and track alike.
// Built on QProgressBar so assistive technology reads it as a progress bar with a value.
class BarGauge : public QProgressBar {
    Q_OBJECT
public:
    static inline const QColor kBlue{0, 0, 255};
    static inline const QColor kRed{255, 0, 0};

    explicit BarGauge(QWidget* parent = nullptr);

    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = kBlue;
};
