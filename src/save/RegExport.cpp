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

// The line (or lines) of one value, without its line break.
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

class Reader {
public:
    Reader(const QString& text, const QString& keyName) : text_(text), keyName_(keyName) {
        lines_ = QStringView(text_).split(u'\n');
        for (QStringView& line : lines_) {
            if (line.endsWith(u'\r'))
                line.chop(1);
        }
        openEnd_ = !text_.endsWith(u'\n');
        // A value a line at most, and room for a save's own, so writing them moves nothing.
        values_.reserve(lines_.size() + 64);
    }

    RegExportFile read() {
        readHeader();
        for (; next_ < lines_.size(); ++next_) {
            const QStringView line = trimmed(lines_[next_]);
            if (line.startsWith(u'['))
                readKeyLine(line);
            else if (line.isEmpty() || line.startsWith(u';'))
                keep(rawLine(next_));
            else if (!inKey_)
                fail(QStringLiteral("a value before any key"));
            else if (inOurKey_)
                readValue(line);
            else
                keepOtherValue(line);
        }
        endBlock();

        RegExportFile file;
        file.values = std::move(values_);
        file.others.preamble = wholeLines(std::move(preamble_));
        const qsizetype at = ourAt_ < 0 ? blocks_.size() : ourAt_;
        file.others.before = blocks_.mid(0, at);
        file.others.after = blocks_.mid(at);
        return file;
    }

private:
    // What a value line holds: a value, or none when it deletes the value.
    struct Parsed {
        QString name;
        std::optional<RegValue> value;
    };

    [[noreturn]] void fail(const QString& reason) const {
        // Past the end only when the file ran out; blame its last line then.
        const qsizetype line = std::min(next_, lines_.size() - 1);
        throw RegExportError(static_cast<int>(line + 1), reason);
    }

    // The line as the file has it, its line break included.
    QStringView rawLine(qsizetype i) const {
        const qsizetype begin = lines_[i].data() - text_.data();
        const qsizetype end =
            i + 1 < lines_.size() ? lines_[i + 1].data() - text_.data() : text_.size();
        return QStringView(text_).sliced(begin, end - begin);
    }

    // Kept text always ends a line, so what follows it in a save starts one. A last line
    // ending in a lone CR gets only the LF: a CR more would make it another line.
    static QString wholeLines(QString text) {
        if (text.endsWith(u'\r'))
            text += u'\n';
        else if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += QStringLiteral("\r\n");
        return text;
    }

    // The last line, when the file ends without a line break after it: where a file cut
    // short ends.
    bool atOpenEnd() const { return openEnd_ && next_ == lines_.size() - 1; }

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

    void keep(QStringView raw) {
        if (!inKey_)
            preamble_ += raw;
        else if (!inOurKey_)
            block_ += raw;
    }

    void endBlock() {
        if (inKey_ && !inOurKey_)
            blocks_.append(wholeLines(std::move(block_)));
        block_.clear();
    }

    void readKeyLine(QStringView line) {
        if (!line.endsWith(u']'))
            fail(QStringLiteral("a key line without its closing bracket"));
        endBlock();
        QStringView name = line.sliced(1, line.size() - 2);
        const bool deletion = name.startsWith(u'-');
        if (deletion)
            name = name.sliced(1);
        const bool ours = name.compare(keyName_, Qt::CaseInsensitive) == 0;
        inKey_ = true;
        inOurKey_ = !deletion && ours;
        if (inOurKey_ && ourAt_ < 0)
            ourAt_ = blocks_.size();
        if (!inOurKey_)
            block_ = rawLine(next_).toString();
        if (deletion && (ours || QStringView(keyName_).startsWith(name.toString() + u'\\',
                                                                  Qt::CaseInsensitive))) {
            values_.clear();
            // An import deletes our key here, so a save must write it after this line.
            ourAt_ = -1;
        }
    }

    // A quoted text starting at s[pos]; leaves pos after the closing quote. A text without
    // escapes, as most are, is a view into s; one with escapes is spelt out in `unescaped`.
    QStringView readQuoted(QStringView s, qsizetype& pos, QString& unescaped) const {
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
                    fail(QStringLiteral("a backslash that is not \\\\ or \\\""));
                ++pos;
            }
            unescaped.append(s[pos]);
        }
        fail(QStringLiteral("a quoted text without its closing quote"));
    }

    void expectEnd(QStringView rest) const {
        if (!trimmed(rest).isEmpty())
            fail(QStringLiteral("something after the value"));
    }

    [[noreturn]] void failCutShort() const { fail(QStringLiteral("the file ends inside a value")); }

    Parsed parseValue(QStringView line) {
        qsizetype pos = 0;
        QString name;
        QString unescaped;
        if (line[0] == u'@')
            pos = 1;
        else if (line[0] == u'"')
            name = readQuoted(line, pos, unescaped).toString();
        else
            fail(QStringLiteral("a line that is neither a key nor a value"));
        QStringView rest = trimmed(line.sliced(pos));
        if (!rest.startsWith(u'='))
            fail(QStringLiteral("a value name without \"=\""));
        rest = trimmed(rest.sliced(1));

        if (rest == u"-")
            return {name, std::nullopt};
        if (rest.startsWith(u'"')) {
            pos = 0;
            const QStringView text = readQuoted(rest, pos, unescaped);
            expectEnd(rest.sliced(pos));
            return {name, RegValue::string(text)};
        }
        if (rest.startsWith(u"dword:", Qt::CaseInsensitive)) {
            const QStringView digits = trimmed(rest.sliced(6));
            const auto number = parseHex(digits, 8);
            if (!number)
                fail(QStringLiteral("a dword that is not 1 to 8 hex digits"));
            // Editors write all 8; fewer at the very end is a file cut off, not a number.
            if (digits.size() < 8 && atOpenEnd())
                failCutShort();
            return {name, RegValue::dword(*number)};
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
            return {name, RegValue{type, readHexData(rest.sliced(1), type)}};
        }
        fail(QStringLiteral("a value of unknown form"));
    }

    void readValue(QStringView line) {
        Parsed parsed = parseValue(line);
        if (parsed.value)
            values_.set(parsed.name, std::move(*parsed.value));
        else
            values_.remove(parsed.name);
    }

    // Another key's line stays as it is. REGEDIT4 holds text in hex as Windows-1251 bytes
    // where version 5, which a save writes, holds UTF-16, so such a value is written anew.
    // Whatever else a value spans, continued lines included, is kept as it stands and not
    // read again, so the file is read once however its other keys look.
    void keepOtherValue(QStringView line) {
        const qsizetype first = next_;
        if (ansiHexText_) {
            try {
                const Parsed parsed = parseValue(line);
                if (parsed.value && parsed.value->isText()) {
                    appendValueLine(block_, {parsed.name, *parsed.value});
                    block_ += rawLine(next_).sliced(lines_[next_].size());
                    return;
                }
            } catch (const RegExportError&) {
                // Not ours to judge: kept as it stands.
            }
        }
        // A key line taken for a continued line is still the next key's, as the main loop
        // sees it in a version 5 file. Lines are joined up to a key line and never past it
        // (a key line ends in "]"), so nothing is read twice.
        qsizetype last = next_;
        for (qsizetype i = first + 1; i <= last; ++i) {
            if (trimmed(lines_[i]).startsWith(u'[')) {
                last = i - 1;
                break;
            }
        }
        for (qsizetype i = first; i <= last; ++i)
            block_ += rawLine(i);
        next_ = last;
    }

    // Comma-separated bytes, carried on to the next line after a trailing backslash.
    QByteArray readHexData(QStringView first, quint32 type) {
        QString joined;
        QStringView part = trimmed(first);
        while (part.endsWith(u'\\')) {
            joined += part.chopped(1);
            if (restIsBlank(next_ + 1))
                failCutShort();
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
            // Editors write two digits a byte; one at the very end is a file cut off.
            if (atOpenEnd() && trimmed(all.sliced(all.lastIndexOf(u',') + 1)).size() < 2)
                failCutShort();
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

    const QString& text_;
    const QString& keyName_;
    QList<QStringView> lines_;
    bool openEnd_ = false;
    qsizetype next_ = 0;
    bool ansiHexText_ = false; // REGEDIT4: hex text values hold Windows-1251 bytes
    bool inKey_ = false;
    bool inOurKey_ = false;
    ValueTable values_; // of our key
    QString preamble_;
    QString block_; // the other key being read
    QStringList blocks_;
    qsizetype ourAt_ = -1; // where our key goes among blocks_; -1: at the end
};

} // namespace

RegExportError::RegExportError(int line, const QString& reason)
    : std::runtime_error(reason.toStdString()), line_(line), reason_(reason) {}

RegExportFile readRegExportFile(QByteArrayView file, const QString& keyName) {
    const QString text = decodeFile(file);
    return Reader(text, keyName).read();
}

QList<NamedValue> readRegExport(QByteArrayView file, const QString& keyName) {
    return readRegExportFile(file, keyName).values.takeAll();
}

bool isWritableName(const QString& name) {
    return isPlainText(name);
}

RegExportText writeRegExport(const QString& keyName, const QList<NamedValue>& values,
                             const OtherKeys& others, qsizetype cutFrom) {
    cutFrom = std::clamp<qsizetype>(cutFrom, 0, values.size());
    RegExportText out;
    QString head = kVersion5 + QStringLiteral("\r\n") + others.preamble;
    for (const QString& key : others.before)
        head += key;
    head += u'[' + keyName + QStringLiteral("]\r\n");
    qsizetype room = head.size();
    for (qsizetype i = 0; i < cutFrom; ++i)
        room += values[i].name.size() + 3 * values[i].value.data.size() + 24;
    head.reserve(room);
    for (qsizetype i = 0; i < cutFrom; ++i) {
        appendValueLine(head, values[i]);
        head += QStringLiteral("\r\n");
    }
    out.head = head.toUtf8();
    out.values.reserve(values.size() - cutFrom);
    QString line;
    for (qsizetype i = cutFrom; i < values.size(); ++i) {
        line.clear();
        appendValueLine(line, values[i]);
        line += QStringLiteral("\r\n");
        out.values.append(line.toUtf8());
    }
    if (!others.after.isEmpty()) {
        QString tail = QStringLiteral("\r\n");
        for (const QString& key : others.after)
            tail += key;
        out.tail = tail.toUtf8();
    }
    return out;
}

} // namespace zorbik::save
