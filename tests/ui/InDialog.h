// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include "support/ui/ModalBoxes.h"

#include <QDialog>
#include <QPointer>
#include <QScopeGuard>

#include <functional>

namespace zorbik::test {

// Runs `act` inside the next dialog to open modally. Should a check in it fail, the dialog
// is closed anyway, so the test reports the failure instead of hanging in exec().
inline void inDialog(std::function<void(QDialog*)> act) {
    whenModal([act](QWidget* modal) {
        QPointer<QDialog> dialog = static_cast<QDialog*>(modal);
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        act(dialog);
    });
}

} // namespace zorbik::test
