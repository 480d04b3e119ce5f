// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace zorbik::test {

// Runs `act` on the next modal widget that appears (other than the one active now), from
// inside its own event loop. Gives up after timeoutMs, long, as a box made on a busy machine
// under the sanitizers may take seconds to open. A box still open once `act` has returned
// (a check in it failed) is closed, and the test fails rather than hang in exec().
void whenModal(std::function<void(QWidget*)> act, int timeoutMs = 60000);

// The button of a box whose text is `text`, or null.
QAbstractButton* buttonWithText(QMessageBox* box, const QString& text);

// The texts of a box's buttons, in their order.
QStringList buttonTexts(QMessageBox* box);

} // namespace zorbik::test
