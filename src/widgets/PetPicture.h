// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QImage>
#include <QWidget>

// A picture box that shows an image at 1:1. On a high-density screen it scales the pixel art
// nearest-neighbour by whole factors, so it stays crisp; at a fractional scale it enlarges by
// the next whole factor and smooths down from there, so every pixel comes out the same size.
// Empty, it shows the window colour.
class PetPicture : public QWidget {
    Q_OBJECT
public:
    explicit PetPicture(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    bool isEmpty() const { return image_.isNull(); }
    // Replaces the whole bitmap.
    void setImage(const QImage& image);
    // Copies a rectangle of source onto the picture at (0, 0); an empty picture first
    // becomes a blank one of the rectangle's size.
    void copyFrom(const QImage& source, const QRect& from);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    QImage scaled_; // image_ at a fractional scale, made when first painted
};
