// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/GameDialog.h"

#include "widgets/GameLook.h"
#include "widgets/HiddenWindows.h"
#include "widgets/OwnFrame.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace zorbik::ui {

// Makes each dialog modal and keeps its place and focus across showings. hideEvent records the
// position and the focused widget when the program hides it. showEvent restores them before the
// base class shows it, or centres a first showing. fixClientSize must follow setupUi, because it
// freezes the size the form has then. Esc is swallowed.
GameDialog::GameDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    freeBackingStoreWhenHidden(this);
}

void GameDialog::fixClientSize(bool frameless) {
    const QSize client = size();
    if (frameless)
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
    // The size read before the flags changed becomes both the least and the most.
    setFixedSize(client);
    if (!frameless && wantsOwnFrame(parentWidget()))
        giveOwnFrame(this);
}

void GameDialog::showEvent(QShowEvent* event) {
    // Spontaneous show and hide events come from the window system; only the program's own restore
    // or record place and focus.
    if (!event->spontaneous()) {
        if (lastFocus_)
            lastFocus_->setFocus();
        if (lastPlace_)
            move(*lastPlace_);
        else
            centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void GameDialog::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        lastPlace_ = pos();
        lastFocus_ = focusWidget();
    }
    QDialog::hideEvent(event);
}

void GameDialog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zorbik::ui
