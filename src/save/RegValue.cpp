// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/RegValue.h"

#include <QtEndian>

namespace zorbik::save {

QByteArray toUtf16Le(QStringView text) {
    // Room for a terminating zero, which most callers add.
    QByteArray bytes;
    bytes.reserve(text.size() * 2 + 2);
    bytes.resize(text.size() * 2);
    // An empty view may have no data at all, which no copy may be given.
    if (!text.isEmpty())
        qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QString fromUtf16Le(const QByteArray& bytes) {
    const qsizetype whole = bytes.size() / 2;
    QString text(whole + bytes.size() % 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bytes.constData(), whole, text.data());
    if (bytes.size() % 2)
        text[whole] = QChar(static_cast<uchar>(bytes.back()));
    return text;
}

RegValue RegValue::string(QStringView text) {
    QByteArray bytes = toUtf16Le(text);
    bytes.append(2, '\0');
    return {kRegString, std::move(bytes)};
}

RegValue RegValue::dword(quint32 value) {
    QByteArray data(4, Qt::Uninitialized);
    qToLittleEndian(value, data.data());
    return {kRegDword, data};
}

qsizetype RegValue::dataSize() const {
    if (!isText())
        return data.size();
    const QString chars = fromUtf16Le(data);
    qsizetype count = 0;
    for (qsizetype i = 0; i < chars.size(); ++i, ++count) {
        if (chars[i].isHighSurrogate() && i + 1 < chars.size() && chars[i + 1].isLowSurrogate())
            ++i;
    }
    return count;
}

QString RegValue::text() const {
    QString chars = fromUtf16Le(data);
    if (chars.endsWith(QChar(0)))
        chars.chop(1);
    return chars;
}

} // namespace zorbik::save
