#include "save/RegExport.h"

#include <QStringDecoder>
#include <QStringView>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace zorbik::save {

namespace {

const QString kVersion5 = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kVersion4 = QStringLiteral("REGEDIT4");
constexpr qsizetype kWrapColumn = 76; // where registry editors break a hex line

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView trimmed(QStringView s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && isSpace(s[begin]))
        ++begin;
    while (end > begin && isSpace(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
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

// 1..maxDigits hex digits, nothing else.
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

QString decodeWindows1251(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())
        throw RegExportError(0, QStringLiteral("no Windows-1251 support to read it"));
    return decoder.decode(bytes);
}

// Registry editors write version 5 as UTF-16LE with a byte order mark; ours is UTF-8;
// REGEDIT4 is the ANSI code page, Windows-1251 for a Russian game.
QString decodeFile(QByteArrayView file) {
    QString decoded;
    if (file.startsWith("\xFF\xFE")) {
        const QByteArrayView body = file.sliced(2);
        if (body.size() % 2 != 0)
            throw RegExportError(0, QStringLiteral("cut off in the middle of a character"));
        decoded = fromUtf16Le(body.toByteArray());
    } else if (file.startsWith(QByteArrayView(kVersion4.toLatin1()))) {
        decoded = decodeWindows1251(file);
    } else {
        if (file.startsWith("\xEF\xBB\xBF"))
            file = file.sliced(3);
        QStringDecoder utf8(QStringDecoder::Utf8);
        decoded = utf8.decode(file);
        if (utf8.hasError())
            throw RegExportError(0, QStringLiteral("not a registry export: not UTF-8 text"));
    }
    return decoded;
}

class Reader {
public:
    Reader(QStringView text, const QString& keyName) : keyName_(keyName) {
        lines_ = text.split(u'\n');
        for (QStringView& line : lines_) {
            if (line.endsWith(u'\r'))
                line.chop(1);
        }
    }

    QList<NamedValue> read() {
        readHeader();
        for (; next_ < lines_.size(); ++next_) {
            const QStringView line = trimmed(lines_[next_]);
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            if (line.startsWith(u'['))
                readKeyLine(line);
            else if (!inKey_)
                fail(QStringLiteral("a value before any key"));
            else if (inOurKey_)
                readValue(line);
            // Values of other keys are not ours to judge.
        }
        return std::move(values_);
    }

private:
    [[noreturn]] void fail(const QString& reason) const {
        // Past the end only when the file ran out; blame its last line then.
        const qsizetype line = std::min(next_, lines_.size() - 1);
        throw RegExportError(static_cast<int>(line + 1), reason);
    }

    void readHeader() {
        for (; next_ < lines_.size(); ++next_) {
            const QStringView line = trimmed(lines_[next_]);
            if (line.isEmpty())
                continue;
            if (line == kVersion5) {
                ++next_;
                return;
            }
            if (line == kVersion4) {
                ansiHexText_ = true;
                ++next_;
                return;
            }
            break;
        }
        fail(QStringLiteral("not a registry export"));
    }

    void readKeyLine(QStringView line) {
        if (!line.endsWith(u']'))
            fail(QStringLiteral("a key line without its closing bracket"));
        QStringView name = line.sliced(1, line.size() - 2);
        const bool deletion = name.startsWith(u'-');
        if (deletion)
            name = name.sliced(1);
        inKey_ = true;
        inOurKey_ = !deletion && name.compare(keyName_, Qt::CaseInsensitive) == 0;
        if (deletion &&
            (name.compare(keyName_, Qt::CaseInsensitive) == 0 ||
             QStringView(keyName_).startsWith(name.toString() + u'\\', Qt::CaseInsensitive)))
            values_.clear();
    }

    // A quoted text starting at s[pos]; leaves pos after the closing quote.
    QString readQuoted(QStringView s, qsizetype& pos) const {
        QString out;
        for (++pos; pos < s.size(); ++pos) {
            const QChar c = s[pos];
            if (c == u'"') {
                ++pos;
                return out;
            }
            if (c == u'\\') {
                if (pos + 1 >= s.size() || (s[pos + 1] != u'\\' && s[pos + 1] != u'"'))
                    fail(QStringLiteral("a backslash that is not \\\\ or \\\""));
                ++pos;
            }
            out.append(s[pos]);
        }
        fail(QStringLiteral("a quoted text without its closing quote"));
    }

    void expectEnd(QStringView rest) const {
        if (!trimmed(rest).isEmpty())
            fail(QStringLiteral("something after the value"));
    }

    void readValue(QStringView line) {
        qsizetype pos = 0;
        QString name;
        if (line[0] == u'@')
            pos = 1;
        else if (line[0] == u'"')
            name = readQuoted(line, pos);
        else
            fail(QStringLiteral("a line that is neither a key nor a value"));
        QStringView rest = trimmed(line.sliced(pos));
        if (!rest.startsWith(u'='))
            fail(QStringLiteral("a value name without \"=\""));
        rest = trimmed(rest.sliced(1));

        if (rest == u"-") {
            remove(name);
            return;
        }
        if (rest.startsWith(u'"')) {
            pos = 0;
            const QString text = readQuoted(rest, pos);
            expectEnd(rest.sliced(pos));
            store(name, RegValue::string(text));
            return;
        }
        if (rest.startsWith(u"dword:", Qt::CaseInsensitive)) {
            const auto number = parseHex(trimmed(rest.sliced(6)), 8);
            if (!number)
                fail(QStringLiteral("a dword that is not 1 to 8 hex digits"));
            store(name, RegValue::dword(*number));
            return;
        }
        if (rest.startsWith(u"hex", Qt::CaseInsensitive)) {
            rest = rest.sliced(3);
            quint32 type = kRegBinary;
            if (rest.startsWith(u'(')) {
                const qsizetype close = rest.indexOf(u')');
                const auto number =
                    close < 0 ? std::nullopt : parseHex(rest.sliced(1, close - 1), 8);
                if (!number)
                    fail(QStringLiteral("a hex type that is not 1 to 8 hex digits"));
                type = *number;
                rest = rest.sliced(close + 1);
            }
            if (!rest.startsWith(u':'))
                fail(QStringLiteral("hex without \":\""));
            store(name, {type, readHexData(rest.sliced(1), type)});
            return;
        }
        fail(QStringLiteral("a value of unknown form"));
    }

    // Comma-separated bytes, carried on to the next line after a trailing backslash.
    QByteArray readHexData(QStringView first, quint32 type) {
        QString joined;
        QStringView part = trimmed(first);
        while (part.endsWith(u'\\')) {
            joined += part.chopped(1);
            if (restIsBlank(next_ + 1))
                fail(QStringLiteral("the file ends inside a value"));
            part = trimmed(lines_[++next_]);
        }
        joined += part;

        QByteArray bytes;
        const QStringView all = trimmed(joined);
        if (!all.isEmpty()) {
            bytes.reserve(all.size() / 3 + 1);
            for (QStringView token : all.split(u',')) {
                const auto byte = parseHex(trimmed(token), 2);
                if (!byte)
                    fail(QStringLiteral("hex data that is not bytes like 0a,ff"));
                bytes.append(static_cast<char>(*byte));
            }
        }
        const bool text = type == kRegString || type == kRegExpandString || type == kRegMultiString;
        if (text && ansiHexText_)
            bytes = toUtf16Le(decodeWindows1251(bytes));
        return bytes;
    }

    bool restIsBlank(qsizetype from) const {
        for (qsizetype i = from; i < lines_.size(); ++i) {
            if (!trimmed(lines_[i]).isEmpty())
                return false;
        }
        return true;
    }

    qsizetype find(const QString& name) const {
        for (qsizetype i = 0; i < values_.size(); ++i) {
            if (values_[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    void store(const QString& name, RegValue value) {
        const qsizetype at = find(name);
        if (at < 0)
            values_.append({name, std::move(value)});
        else
            values_[at] = {name, std::move(value)};
    }

    void remove(const QString& name) {
        const qsizetype at = find(name);
        if (at >= 0)
            values_.removeAt(at);
    }

    const QString& keyName_;
    QList<QStringView> lines_;
    qsizetype next_ = 0;
    bool ansiHexText_ = false; // REGEDIT4: hex text values hold Windows-1251 bytes
    bool inKey_ = false;
    bool inOurKey_ = false;
    QList<NamedValue> values_;
};

bool isPlainChar(const QString& s, qsizetype i) {
    const char16_t c = s[i].unicode();
    if (c < 0x20 || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029)
        return false;
    if (QChar::isHighSurrogate(c))
        return i + 1 < s.size() && s[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i > 0 && s[i - 1].isHighSurrogate();
    return true;
}

bool isPlainText(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!isPlainChar(s, i))
            return false;
    }
    return true;
}

QString quoted(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    out.append(u'"');
    for (QChar c : s) {
        if (c == u'\\' || c == u'"')
            out.append(u'\\');
        out.append(c);
    }
    out.append(u'"');
    return out;
}

QString hexLine(QString line, quint32 type, const QByteArray& data) {
    line +=
        type == kRegBinary ? QStringLiteral("hex:") : QStringLiteral("hex(%1):").arg(type, 0, 16);
    qsizetype column = line.size();
    static const char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<uchar>(data[i]);
        line.append(QChar(digits[byte >> 4])).append(QChar(digits[byte & 15]));
        column += 2;
        if (i + 1 < data.size()) {
            line.append(u',');
            ++column;
            if (column > kWrapColumn) {
                line.append(QStringLiteral("\\\r\n  "));
                column = 2;
            }
        }
    }
    return line;
}

QString valueLine(const NamedValue& v) {
    const QString start = (v.name.isEmpty() ? QStringLiteral("@") : quoted(v.name)) + u'=';
    const RegValue& value = v.value;
    if (value.type == kRegString) {
        const QString text = value.text();
        if (isPlainText(text) && RegValue::string(text) == value)
            return start + quoted(text);
    }
    if (value.type == kRegDword && value.data.size() == 4)
        return start +
               QStringLiteral("dword:%1")
                   .arg(qFromLittleEndian<quint32>(value.data.constData()), 8, 16, QChar(u'0'));
    return hexLine(start, value.type, value.data);
}

} // namespace

RegExportError::RegExportError(int line, const QString& reason)
    : std::runtime_error(reason.toStdString()), line_(line), reason_(reason) {}

QList<NamedValue> readRegExport(QByteArrayView file, const QString& keyName) {
    const QString text = decodeFile(file);
    return Reader(text, keyName).read();
}

bool isWritableName(const QString& name) {
    return isPlainText(name);
}

RegExportText writeRegExport(const QString& keyName, const QList<NamedValue>& values) {
    RegExportText out;
    out.head =
        (kVersion5 + QStringLiteral("\r\n\r\n[") + keyName + QStringLiteral("]\r\n")).toUtf8();
    out.values.reserve(values.size());
    for (const NamedValue& v : values)
        out.values.append((valueLine(v) + QStringLiteral("\r\n")).toUtf8());
    return out;
}

} // namespace zorbik::save
