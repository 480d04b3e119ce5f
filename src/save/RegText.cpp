// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/RegText.h"

#include <QStringDecoder>
#include <QtEndian>

namespace zorbik::save::detail {

namespace {

constexpr qsizetype kWrapColumn = 76; // where registry editors break a hex line

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t';
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString decodeFile(QByteArrayView file) {
    QString decoded;
    if (file.startsWith("\xFF\xFE")) {
        const QByteArrayView body = file.sliced(2);
        if (body.size() % 2 != 0)
            throw TextError{QStringLiteral("cut off in the middle of a character")};
        decoded = fromUtf16Le(body.toByteArray());
    } else if (file.startsWith(QByteArrayView(kVersion4.toLatin1()))) {
        decoded = decodeWindows1251(file);
    } else {
        if (file.startsWith("\xEF\xBB\xBF"))
            file = file.sliced(3);
        QStringDecoder utf8(QStringDecoder::Utf8);
        decoded = utf8.decode(file);
        if (utf8.hasError())
            throw TextError{QStringLiteral("not a registry export: not UTF-8 text")};
    }
    return decoded;
}

bool isPlainChar(QStringView s, qsizetype i) {
    const char16_t c = s[i].unicode();
    if (c < 0x20 || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029)
        return false;
    if (QChar::isHighSurrogate(c))
        return i + 1 < s.size() && s[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i > 0 && s[i - 1].isHighSurrogate();
    return true;
}

void appendQuoted(QString& out, const QString& s) {
    out.append(u'"');
    for (QChar c : s) {
        if (c == u'\\' || c == u'"')
            out.append(u'\\');
        out.append(c);
    }
    out.append(u'"');
}

void appendHex(QString& out, quint32 type, const QByteArray& data) {
    const qsizetype lineStart = out.lastIndexOf(u'\n') + 1;
    out +=
        type == kRegBinary ? QStringLiteral("hex:") : QStringLiteral("hex(%1):").arg(type, 0, 16);
    qsizetype column = out.size() - lineStart;
    static const char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<uchar>(data[i]);
        out.append(QChar(digits[byte >> 4])).append(QChar(digits[byte & 15]));
        column += 2;
        if (i + 1 < data.size()) {
            out.append(u',');
            ++column;
            if (column > kWrapColumn) {
                out.append(QStringLiteral("\\\r\n  "));
                column = 2;
            }
        }
    }
}

// The characters of a string that reads back the same from a quoted line: its characters
// and one terminating zero.
std::optional<QString> quotableText(const RegValue& value) {
    const QByteArray& data = value.data;
    if (value.type != kRegString || data.size() < 2 || data.size() % 2 != 0 ||
        data[data.size() - 1] != 0 || data[data.size() - 2] != 0)
        return std::nullopt;
    QString text = value.text();
    if (!isPlainText(text))
        return std::nullopt;
    return text;
}

} // namespace

ExportLines::ExportLines(QByteArrayView file) : text_(decodeFile(file)) {
    lines_ = QStringView(text_).split(u'\n');
    for (QStringView& line : lines_) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    openEnd_ = !text_.endsWith(u'\n');
}

QStringView ExportLines::raw(qsizetype i) const {
    const qsizetype begin = lines_[i].data() - text_.data();
    const qsizetype end =
        i + 1 < lines_.size() ? lines_[i + 1].data() - text_.data() : text_.size();
    return QStringView(text_).sliced(begin, end - begin);
}

QString decodeWindows1251(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())
        throw TextError{QStringLiteral("no Windows-1251 support to read it")};
    return decoder.decode(bytes);
}

QStringView trimmed(QStringView s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && isSpace(s[begin]))
        ++begin;
    while (end > begin && isSpace(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

QStringView readQuoted(QStringView s, qsizetype& pos, QString& unescaped) {
    const qsizetype begin = pos + 1;
    for (pos = begin; pos < s.size() && s[pos] != u'"' && s[pos] != u'\\';)
        ++pos;
    if (pos < s.size() && s[pos] == u'"') {
        ++pos;
        return s.sliced(begin, pos - 1 - begin);
    }
    unescaped = s.sliced(begin, pos - begin).toString();
    for (; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (c == u'"') {
            ++pos;
            return unescaped;
        }
        if (c == u'\\') {
            if (pos + 1 >= s.size() || (s[pos + 1] != u'\\' && s[pos + 1] != u'"'))
                throw TextError{QStringLiteral("a backslash that is not \\\\ or \\\"")};
            ++pos;
        }
        unescaped.append(s[pos]);
    }
    throw TextError{QStringLiteral("a quoted text without its closing quote")};
}

std::optional<quint32> parseHex(QStringView s, int maxDigits) {
    if (s.isEmpty() || s.size() > maxDigits)
        return std::nullopt;
    quint32 value = 0;
    for (QChar c : s) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<quint32>(digit);
    }
    return value;
}

std::optional<QByteArray> parseHexBytes(QStringView s) {
    QByteArray bytes;
    const QStringView all = trimmed(s);
    if (all.isEmpty())
        return bytes;
    bytes.reserve(all.size() / 3 + 1);
    for (QStringView token : all.split(u',')) {
        const auto byte = parseHex(trimmed(token), 2);
        if (!byte)
            return std::nullopt;
        bytes.append(static_cast<char>(*byte));
    }
    return bytes;
}

bool isPlainText(QStringView s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!isPlainChar(s, i))
            return false;
    }
    return true;
}

void appendValueLine(QString& out, const NamedValue& v) {
    if (v.name.isEmpty())
        out.append(u'@');
    else
        appendQuoted(out, v.name);
    out.append(u'=');
    const RegValue& value = v.value;
    if (const std::optional<QString> text = quotableText(value))
        appendQuoted(out, *text);
    else if (value.type == kRegDword && value.data.size() == 4)
        out += QStringLiteral("dword:%1")
                   .arg(qFromLittleEndian<quint32>(value.data.constData()), 8, 16, QChar(u'0'));
    else
        appendHex(out, value.type, value.data);
}

} // namespace zorbik::save::detail
