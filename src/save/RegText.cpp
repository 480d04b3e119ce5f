// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/RegText.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include <array>
#include <bit>
#include <iterator>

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

// Runs without escapes go in whole.
void appendQuoted(QString& out, QStringView s) {
    out.append(u'"');
    qsizetype from = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' || s[i] == u'"') {
            out.append(s.sliced(from, i - from)).append(u'\\');
            from = i;
        }
    }
    out.append(s.sliced(from)).append(u'"');
}

constexpr char16_t kDigits[] = u"0123456789abcdef";

void appendHex(QString& out, quint32 type, const QByteArray& data) {
    const qsizetype lineStart = out.lastIndexOf(u'\n') + 1;
    if (type == kRegBinary) {
        out.append(u"hex:");
    } else {
        char16_t number[8];
        int digits = 0;
        for (int shift = 28; shift >= 0; shift -= 4) {
            if (const quint32 digit = (type >> shift) & 15; digit != 0 || digits > 0 || shift == 0)
                number[digits++] = kDigits[digit];
        }
        out.append(u"hex(").append(QStringView(number, digits)).append(u"):");
    }
    qsizetype column = out.size() - lineStart;
    // Spelt in a piece on the stack and added a piece at a time: a character at a time
    // would cost a call each. Each byte takes three columns with its comma, and the line
    // breaks after the first comma past kWrapColumn.
    char16_t piece[512];
    qsizetype used = 0;
    const char* const bytes = data.constData();
    const qsizetype size = data.size();
    for (qsizetype i = 0; i < size;) {
        if (used > qsizetype(std::size(piece)) - 96) {
            out.append(QStringView(piece, used));
            used = 0;
        }
        const qsizetype fit = column + 3 > kWrapColumn ? 1 : (kWrapColumn - column) / 3 + 1;
        for (const qsizetype end = std::min(size, i + fit); i < end; ++i) {
            const auto byte = static_cast<uchar>(bytes[i]);
            piece[used++] = kDigits[byte >> 4];
            piece[used++] = kDigits[byte & 15];
            piece[used++] = u',';
        }
        if (i == size) {
            --used; // no comma after the last byte
            break;
        }
        for (char16_t c : u"\\\r\n  ")
            if (c)
                piece[used++] = c;
        column = 2;
    }
    out.append(QStringView(piece, used));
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

// Windows-1251 spells a character in one byte, and its lower half is ASCII: Qt's decoder
// spells the upper half once, and every text after it is read through that table. A new
// decoder for each value would cost far more than its few bytes take to decode.
const std::optional<std::array<char16_t, 128>>& windows1251UpperHalf() {
    static const std::optional<std::array<char16_t, 128>> table =
        []() -> std::optional<std::array<char16_t, 128>> {
        QStringDecoder decoder("windows-1251");
        if (!decoder.isValid())
            return std::nullopt;
        char upper[128];
        for (int i = 0; i < 128; ++i)
            upper[i] = static_cast<char>(0x80 + i);
        const QString decoded = decoder.decode(QByteArrayView(upper, 128));
        if (decoded.size() != 128)
            return std::nullopt;
        std::array<char16_t, 128> chars{};
        for (int i = 0; i < 128; ++i)
            chars[i] = decoded[i].unicode();
        return chars;
    }();
    return table;
}

// Into `text`, whose room is used again.
void decodeWindows1251(QByteArrayView bytes, QString& text) {
    const auto& upper = windows1251UpperHalf();
    if (!upper)
        throw TextError{QStringLiteral("no Windows-1251 support to read it")};
    // Widened as Latin-1, which the compiler does many bytes at a time, then the upper half
    // put right, passing over ASCII eight bytes at a time.
    text.resize(bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<uchar>(bytes[i]);
    const char* in = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 eight;
        std::memcpy(&eight, in + i, 8);
        // One bit for each byte of the upper half, taken lowest first.
        for (quint64 high = eight & 0x8080808080808080ULL; high != 0; high &= high - 1) {
            const qsizetype at = i + std::countr_zero(high) / 8;
            out[at] = (*upper)[static_cast<uchar>(in[at]) - 0x80];
        }
    }
    for (; i < size; ++i) {
        const auto byte = static_cast<uchar>(in[i]);
        if (byte >= 0x80)
            out[i] = (*upper)[byte - 0x80];
    }
}

} // namespace

QString decodeWindows1251(QByteArrayView bytes) {
    QString text;
    decodeWindows1251(bytes, text);
    return text;
}

ExportLines::ExportLines(QByteArrayView file) : utf8_(QStringDecoder::Utf8) {
    if (file.startsWith("\xFF\xFE")) {
        encoding_ = Encoding::utf16;
        bytes_ = file.sliced(2);
        if (bytes_.size() % 2 != 0)
            throw TextError{QStringLiteral("cut off in the middle of a character")};
    } else if (file.startsWith(QByteArrayView(kVersion4.toLatin1()))) {
        // An editor on Linux writes UTF-8 under the same header. Windows-1251 text is next to
        // never valid UTF-8 once it holds a letter beyond ASCII, so bytes that are valid
        // UTF-8 are read as that; ASCII alone reads the same either way.
        bytes_ = file;
        if (!file.isValidUtf8()) {
            encoding_ = Encoding::windows1251;
            decodeWindows1251({}); // throws when this Qt cannot
        }
    } else {
        bytes_ = file.startsWith("\xEF\xBB\xBF") ? file.sliced(3) : file;
    }
    // A line feed is one byte in UTF-8 and Windows-1251, never part of another character;
    // in UTF-16 it is the unit 0a 00.
    lineCount_ = 1;
    const char* const begin = bytes_.data();
    const char* const end = begin + bytes_.size();
    for (const char* at = begin;
         at < end && (at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr;
         ++at) {
        if (encoding_ != Encoding::utf16 || ((at - begin) % 2 == 0 && at[1] == '\0'))
            ++lineCount_;
    }
    openEnd_ = encoding_ == Encoding::utf16 ? !bytes_.endsWith(QByteArrayView("\n\0", 2))
                                            : !bytes_.endsWith('\n');
}

void ExportLines::decodeNextPiece() const {
    // About 64 KiB at a time, ending after a line break, or with the file.
    constexpr qsizetype kPiece = 64 * 1024;
    const qsizetype unit = encoding_ == Encoding::utf16 ? 2 : 1;
    qsizetype end = bytes_.size();
    if (nextByte_ + kPiece < bytes_.size()) {
        for (qsizetype at = nextByte_ + kPiece; (at = bytes_.indexOf('\n', at)) >= 0; ++at) {
            if (unit == 1 || (at % 2 == 0 && bytes_[at + 1] == '\0')) {
                end = at + unit;
                break;
            }
        }
    }
    const QByteArrayView bytes = bytes_.sliced(nextByte_, end - nextByte_);
    // The room of a piece done with is used again: new room from the system costs a fault
    // for every page the first time it is written.
    Piece piece = std::move(spare_);
    spare_ = {};
    piece.lines.clear();
    piece.firstLine = nextLine_;
    switch (encoding_) {
    case Encoding::utf16:
        piece.text.resize(bytes.size() / 2);
        qFromLittleEndian<quint16>(bytes.data(), piece.text.size(), piece.text.data());
        break;
    case Encoding::windows1251:
        decodeWindows1251(bytes, piece.text);
        break;
    case Encoding::utf8:
        piece.text.resize(utf8_.requiredSpace(bytes.size()));
        piece.text.truncate(utf8_.appendToBuffer(piece.text.data(), bytes) -
                            piece.text.constData());
        break;
    }
    const QStringView text = piece.text;
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(u'\n', from)) >= 0; from = at + 1)
        piece.lines.append(text.sliced(from, at + 1 - from));
    if (end == bytes_.size())
        piece.lines.append(text.sliced(from)); // the last line, empty after a line break
    // Bytes that are no text may have hidden a line break: the lines still count as the
    // bytes have them, and checkText() refuses the file.
    const qsizetype lines = end == bytes_.size() ? lineCount_ - nextLine_ : piece.lines.size();
    while (piece.lines.size() < lines)
        piece.lines.append(QStringView());
    piece.lines.resize(std::min(piece.lines.size(), std::max<qsizetype>(lines, 1)));
    nextByte_ = end;
    nextLine_ += piece.lines.size();
    pieces_.push_back(std::move(piece));
}

QStringView ExportLines::rawElsewhere(qsizetype i) const {
    while (nextLine_ <= i && nextByte_ < bytes_.size())
        decodeNextPiece();
    if (nextLine_ <= i && nextLine_ == 0)
        decodeNextPiece(); // an empty file has its one empty line
    for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
        if (i >= piece->firstLine) {
            if (i - piece->firstLine >= piece->lines.size())
                break;
            return piece->lines[i - piece->firstLine];
        }
    }
    qFatal("ExportLines: line %lld asked for after it was forgotten or past the end",
           static_cast<long long>(i));
}

QStringView ExportLines::operator[](qsizetype i) const {
    QStringView line = raw(i);
    if (line.endsWith(u'\n'))
        line.chop(1);
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

void ExportLines::checkText() const {
    if (encoding_ != Encoding::utf8)
        return;
    while (nextByte_ < bytes_.size()) {
        decodeNextPiece();
        forget(nextLine_);
    }
    if (utf8_.hasError())
        throw TextError{QStringLiteral("not a registry export: not UTF-8 text")};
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
    HexBytesReader reader;
    reader.add(s);
    return reader.finish();
}

void HexBytesReader::add(QStringView piece) {
    if (state_ == State::bad)
        return;
    const qsizetype size = piece.size();
    for (qsizetype i = 0; i < size; ++i) {
        // Most bytes are spelt "0a," as editors write them: taken whole.
        if (state_ == State::before && i + 2 < size && piece[i + 2] == u',') {
            const int high = hexDigit(piece[i]);
            const int low = hexDigit(piece[i + 1]);
            if (high >= 0 && low >= 0) {
                blank_ = false;
                value_ = high * 16 + low;
                digits_ = 2;
                endByte();
                i += 2;
                continue;
            }
        }
        const QChar c = piece[i];
        if (isSpace(c)) {
            if (state_ == State::digits)
                state_ = State::after;
            continue;
        }
        blank_ = false;
        if (c == u',') {
            if (state_ == State::before) {
                state_ = State::bad;
                return;
            }
            endByte();
            continue;
        }
        const int digit = hexDigit(c);
        if (digit < 0 || state_ == State::after || (state_ == State::digits && digits_ == 2)) {
            state_ = State::bad;
            return;
        }
        if (state_ == State::before) {
            state_ = State::digits;
            digits_ = 0;
            value_ = 0;
        }
        value_ = value_ * 16 + digit;
        ++digits_;
    }
}

void HexBytesReader::endByte() {
    // Grown by doubling and written in place: append() a byte at a time costs a call each.
    if (count_ == bytes_.size()) {
        bytes_.resize(std::max<qsizetype>(16, 2 * count_));
        out_ = bytes_.data();
    }
    out_[count_++] = static_cast<char>(value_);
    state_ = State::before;
}

std::optional<QByteArray> HexBytesReader::finish() {
    if (blank_)
        return QByteArray();
    if (state_ == State::before || state_ == State::bad)
        return std::nullopt;
    endByte();
    bytes_.resize(count_);
    return std::move(bytes_);
}

bool isPlainText(QStringView s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Printable ASCII and Cyrillic, most of any text, need no closer look.
        const char16_t c = s[i].unicode();
        if ((c >= 0x20 && c < 0x7F) || (c >= 0x400 && c < 0x530))
            continue;
        if (!isPlainChar(s, i))
            return false;
    }
    return true;
}

void appendStringLine(QString& out, QStringView name, QStringView text) {
    if (!isPlainText(text)) {
        appendValueLine(out, {name.toString(), RegValue::string(text)});
        return;
    }
    // Spelt on the stack and added at once: a few calls to append() a line would cost
    // more than the line.
    char16_t line[512];
    if (2 * (name.size() + text.size()) + 6 > qsizetype(std::size(line))) {
        if (name.isEmpty())
            out.append(u'@');
        else
            appendQuoted(out, name);
        out.append(u'=');
        appendQuoted(out, text);
        return;
    }
    qsizetype used = 0;
    const auto quote = [&](QStringView s) {
        line[used++] = u'"';
        for (const QChar c : s) {
            if (c == u'\\' || c == u'"')
                line[used++] = u'\\';
            line[used++] = c.unicode();
        }
        line[used++] = u'"';
    };
    if (name.isEmpty())
        line[used++] = u'@';
    else
        quote(name);
    line[used++] = u'=';
    quote(text);
    out.append(QStringView(line, used));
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
    else if (value.type == kRegDword && value.data.size() == 4) {
        const quint32 number = qFromLittleEndian<quint32>(value.data.constData());
        char16_t digits[8];
        for (int i = 0; i < 8; ++i)
            digits[i] = kDigits[(number >> (28 - 4 * i)) & 15];
        out.append(u"dword:").append(QStringView(digits, 8));
    } else
        appendHex(out, value.type, value.data);
}

} // namespace zorbik::save::detail
