// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QString>
#include <stdexcept>

namespace zorbik::save {

// A failure of the saved-game store; what() is the message shown to the player (UTF-8),
// reason() what the system said about it, if anything (shown under the message).
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message, QString reason = {})
        : std::runtime_error(message), reason_(std::move(reason)) {}
    const QString& reason() const { return reason_; }

private:
    QString reason_;
};

} // namespace zorbik::save
