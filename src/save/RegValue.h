// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace zorbik::save {

// Registry value types by their registry numbers, as hex(N) spells them.
enum RegType : quint32 {
    kRegNone = 0,
    kRegString = 1,       // REG_SZ
    kRegExpandString = 2, // REG_EXPAND_SZ
    kRegBinary = 3,
    kRegDword = 4,
    kRegDwordBigEndian = 5,
    kRegLink = 6,
    kRegMultiString = 7,
    kRegQword = 11,
};

// One value as the registry keeps it: its type and its raw data. The three text types
// hold UTF-16LE with their terminating zeros, whatever file they came from, so a value
// means the same whether it was read from a UTF-8, UTF-16 or Windows-1251 export.
struct RegValue {
    quint32 type = kRegNone;
    QByteArray data;

    static RegValue string(QStringView text);
    static RegValue string(const QString& text) { return string(QStringView(text)); }
    static RegValue dword(quint32 value);

    bool isText() const {
        return type == kRegString || type == kRegExpandString || type == kRegMultiString;
    }

    // The size the value's data has in the registry. The game's registry keeps text in
    // Windows-1251, one byte per character, so a text value counts one byte for each
    // character (a character outside that code page too, surrogate pairs as one) plus its
    // terminating zero; every other type counts its bytes.
    qsizetype dataSize() const;

    // The characters of a text value, its final terminating zero left off. Zeros inside
    // stay, so any string written comes back exactly.
    QString text() const;

    friend bool operator==(const RegValue&, const RegValue&) = default;
};

// UTF-16LE bytes of a text, and back (an odd last byte is read as one character).
QByteArray toUtf16Le(QStringView text);
QString fromUtf16Le(const QByteArray& bytes);

} // namespace zorbik::save
