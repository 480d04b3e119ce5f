// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <optional>

namespace zorbik::ui {

// What the game's dialogs share: a fixed client area, modality, centred on the screen when
// first shown, and back where it was last closed, with the focus on the control that had
// it then, on every later opening; and an Esc key that does nothing (none has a cancel).
class GameDialog : public QDialog {
    Q_OBJECT
public:
    explicit GameDialog(QWidget* parent = nullptr);

protected:
    // After setupUi: the form's size becomes the fixed client size, and the frame gets a
    // caption with a close box only (or no frame at all).
    void fixClientSize(bool frameless = false);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<QPoint> lastPlace_;
    QPointer<QWidget> lastFocus_;
};

} // namespace zorbik::ui
