// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "bridge/CoreText.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace zorbik::bridge {

QString toQString(const std::string& text) {
    // ConvertInitialBom keeps a leading U+FEFF as a character instead of dropping it as a byte
    // order mark.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::string toCoreText(const QString& text) {
    // Encodes as UTF-8, the core's form.
    return text.toStdString();
}

QString translated(const char* context, const char* text) {
    // With no installed translation for the text, Qt returns the source text itself.
    return QCoreApplication::translate(context, text);
}

} // namespace zorbik::bridge
