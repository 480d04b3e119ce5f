// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/RegReader.h"

#include "save/RegText.h"

#include <QStringView>
#include <algorithm>
#include <optional>

namespace zorbik::save {

namespace {

using detail::parseHex;
using detail::trimmed;

class Reader {
public:
    Reader(const detail::ExportLines& lines, const QString& keyName)
        : lines_(lines), keyName_(keyName) {}

    RegExportFile read() {
        readHeader();
        for (; next_ < lines_.size(); ++next_) {
            // Nothing before the line being read is read again, but for the line just before
            // it: a cut last line is judged by whether that one went on.
            lines_.forget(next_ - 1);
            const QStringView line = trimmed(lines_[next_]);
            if (line.startsWith(u'['))
                readKeyLine(line);
            else if (line.isEmpty() || line.startsWith(u';'))
                keep(lines_.raw(next_));
            else if (!inKey_)
                fail(QStringLiteral("a value before any key"));
            else if (atOpenEnd() && looksCut(line))
                failCutShort();
            else if (inOurKey_)
                readValue(line);
            else
                keepOtherValue(line);
        }
        endBlock();
        // Room for a save's own values, so writing them moves nothing. Not made for every
        // line at the start: most of a big file may be other keys'.
        values_.reserve(values_.size() + 64);

        RegExportFile file;
        file.values = std::move(values_);
        file.others.preamble = wholeLines(std::move(preamble_));
        file.others.ours = wholeLines(std::move(ours_));
        const qsizetype at = ourAt_ < 0 ? blocks_.size() : ourAt_;
        file.others.before = blocks_.mid(0, at);
        file.others.after = blocks_.mid(at);
        return file;
    }

private:
    // What a value line holds: a value, or none when it deletes the value.
    // The name and a quoted text are views into the line or the reader's own buffers: what
    // is kept of them is made a string of its own.
    struct Parsed {
        QStringView name;
        std::optional<RegValue> value;
        // A quoted string read while skimming: its text, and no value made of it.
        std::optional<QStringView> quoted = {};
    };

    [[noreturn]] void fail(const QString& reason) const {
        // Past the end only when the file ran out; blame its last line then.
        const qsizetype line = std::min(next_, lines_.size() - 1);
        throw RegExportError(static_cast<int>(line + 1), reason);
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
    bool atOpenEnd() const { return lines_.openEnd() && next_ == lines_.size() - 1; }

    void readHeader() {
        for (; next_ < lines_.size(); ++next_) {
            const QStringView line = trimmed(lines_[next_]);
            if (line.isEmpty())
                continue;
            if (line == detail::kVersion5) {
                ++next_;
                return;
            }
            if (line == detail::kVersion4) {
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
        else if (trimmed(raw).startsWith(u';'))
            ours_ += raw;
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
            block_ = lines_.raw(next_).toString();
        if (deletion && (ours || QStringView(keyName_).startsWith(name.toString() + u'\\',
                                                                  Qt::CaseInsensitive))) {
            values_.clear();
            // An import deletes our key here, so a save must write it after this line.
            ourAt_ = -1;
        }
    }

    // A quoted text's fault is this line's.
    QStringView readQuoted(QStringView s, qsizetype& pos, QString& unescaped) const {
        try {
            return detail::readQuoted(s, pos, unescaped);
        } catch (const detail::TextError& error) {
            fail(error.reason);
        }
    }

    void expectEnd(QStringView rest) const {
        if (!trimmed(rest).isEmpty())
            fail(QStringLiteral("something after the value"));
    }

    static inline const QString kCutShort = QStringLiteral("the file ends inside a value");
    static inline const QString kNoClosingQuote =
        QStringLiteral("a quoted text without its closing quote");
    [[noreturn]] void failCutShort() const { fail(kCutShort); }

    Parsed parseValue(QStringView line) {
        qsizetype pos = 0;
        QStringView name;
        QString& unescaped = unescaped_;
        if (line[0] == u'@')
            pos = 1;
        else if (line[0] == u'"')
            name = readQuoted(line, pos, unescapedName_);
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
            if (skimming_)
                return {name, std::nullopt, text};
            return {name, RegValue::string(text)};
        }
        // The first letter before the whole word: a case-blind comparison costs far more.
        const char16_t first = rest.isEmpty() ? 0 : rest[0].toCaseFolded().unicode();
        if (first == u'd' &&
            (rest.startsWith(u"dword:") || rest.startsWith(u"dword:", Qt::CaseInsensitive))) {
            // Another key's number stays as it is written, whatever it holds.
            if (skimming_)
                return {name, std::nullopt};
            const QStringView digits = trimmed(rest.sliced(6));
            const auto number = parseHex(digits, 8);
            if (!number)
                fail(QStringLiteral("a dword that is not 1 to 8 hex digits"));
            // Editors write all 8; fewer at the very end is a file cut off, not a number.
            if (digits.size() < 8 && atOpenEnd())
                failCutShort();
            return {name, RegValue::dword(*number)};
        }
        if (first == u'h' &&
            (rest.startsWith(u"hex") || rest.startsWith(u"hex", Qt::CaseInsensitive))) {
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
            values_.set(parsed.name.toString(), std::move(*parsed.value));
        else
            values_.remove(parsed.name.toString());
    }

    // Another key's line stays as it is. REGEDIT4 holds text in hex as Windows-1251 bytes
    // where version 5, which a save writes, holds UTF-16, so such a value is written anew.
    // Whatever else a value spans, continued lines included, is kept as it stands and not
    // read again, so the file is read once however its other keys look.
    void keepOtherValue(QStringView line) {
        if (atOpenEnd())
            failIfCutShort(line);
        const qsizetype first = next_;
        if (ansiHexText_) {
            try {
                skimming_ = true;
                const Parsed parsed = parseValue(line);
                skimming_ = false;
                if (parsed.quoted) {
                    detail::appendStringLine(block_, parsed.name, *parsed.quoted);
                    block_ += lines_.raw(next_).sliced(lines_[next_].size());
                    return;
                }
                if (parsed.value && parsed.value->isText()) {
                    detail::appendValueLine(block_, {parsed.name.toString(), *parsed.value});
                    block_ += lines_.raw(next_).sliced(lines_[next_].size());
                    return;
                }
            } catch (const RegExportError&) {
                // Not ours to judge: kept as it stands.
            } catch (const detail::TextError&) {
                // Nor is this Qt's want of Windows-1251 for it.
            }
            skimming_ = false;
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
            block_ += lines_.raw(i);
        next_ = last;
    }

    // Hex bytes that stop where no value would: after a comma or a backslash, or inside a
    // byte.
    static bool hexLooksCut(QStringView bytes) {
        bytes = trimmed(bytes);
        const QStringView last = trimmed(bytes.sliced(bytes.lastIndexOf(u',') + 1));
        return bytes.endsWith(u',') || bytes.endsWith(u'\\') ||
               (last.size() == 1 && parseHex(last, 1));
    }

    // Whether a value's first line stops where a value could not: the file was cut there,
    // if it is the last line. A line no value could begin as is some other fault.
    bool looksCut(QStringView line) const {
        qsizetype pos = 0;
        if (line.startsWith(u'"')) {
            QString scratch;
            try {
                detail::readQuoted(line, pos, scratch);
            } catch (const detail::TextError&) {
                return false; // the missing quote is said as such
            }
        } else if (line.startsWith(u'@')) {
            pos = 1;
        } else {
            return false;
        }
        QStringView rest = trimmed(line.sliced(pos));
        if (rest.isEmpty())
            return true;
        if (!rest.startsWith(u'='))
            return false;
        rest = trimmed(rest.sliced(1));
        const auto partOf = [&](QStringView word) {
            return rest.size() < word.size() && word.startsWith(rest, Qt::CaseInsensitive);
        };
        if (rest.isEmpty() || partOf(u"dword:") || partOf(u"hex"))
            return true;
        if (rest.startsWith(u"dword:", Qt::CaseInsensitive)) {
            const QStringView digits = trimmed(rest.sliced(6));
            return digits.size() < 8 && (digits.isEmpty() || parseHex(digits, 8));
        }
        if (!rest.startsWith(u"hex", Qt::CaseInsensitive))
            return false;
        rest = rest.sliced(3);
        if (rest.startsWith(u'(')) {
            const qsizetype close = rest.indexOf(u')');
            if (close < 0)
                return rest.size() == 1 || parseHex(rest.sliced(1), 8).has_value();
            rest = rest.sliced(close + 1);
        }
        if (rest.isEmpty())
            return true;
        return rest.startsWith(u':') && !trimmed(rest.sliced(1)).isEmpty() &&
               hexLooksCut(rest.sliced(1));
    }

    // Another key's values are not ours to judge, but a file cut off inside its last line
    // is as damaged as one cut inside ours: judged by the same signs.
    void failIfCutShort(QStringView line) {
        if (next_ > 0 && trimmed(lines_[next_ - 1]).endsWith(u'\\')) {
            // The last of a value's continued hex lines.
            if (hexLooksCut(line))
                failCutShort();
            return;
        }
        if (!line.startsWith(u'"') && !line.startsWith(u'@'))
            return;
        try {
            parseValue(line);
        } catch (const RegExportError& error) {
            if (error.reason() == kCutShort || error.reason() == kNoClosingQuote)
                throw;
        } catch (const detail::TextError&) {
            // Qt's want of Windows-1251 is no sign of a cut.
        }
    }

    // Comma-separated bytes, carried on to the next line after a trailing backslash, read
    // as the lines come. Of another key's value only the text matters, so other bytes are
    // passed over.
    QByteArray readHexData(QStringView first, quint32 type) {
        const bool text = type == kRegString || type == kRegExpandString || type == kRegMultiString;
        const bool wanted = text || !skimming_;
        detail::HexBytesReader hex;
        QStringView part = trimmed(first);
        while (part.endsWith(u'\\')) {
            if (wanted)
                hex.add(part.chopped(1));
            if (restIsBlank(next_ + 1))
                failCutShort();
            part = trimmed(lines_[++next_]);
        }
        if (atOpenEnd() && hexLooksCut(part))
            failCutShort();
        if (!wanted)
            return {};
        hex.add(part);

        std::optional<QByteArray> bytes = hex.finish();
        if (!bytes)
            fail(QStringLiteral("hex data that is not bytes like 0a,ff"));
        // Editors write two digits a byte; one at the very end is a file cut off.
        if (!bytes->isEmpty() && atOpenEnd() && hex.lastDigits() < 2)
            failCutShort();
        if (text && ansiHexText_)
            return toUtf16Le(detail::decodeWindows1251(*bytes));
        return *std::move(bytes);
    }

    bool restIsBlank(qsizetype from) const {
        for (qsizetype i = from; i < lines_.size(); ++i) {
            if (!trimmed(lines_[i]).isEmpty())
                return false;
        }
        return true;
    }

    const detail::ExportLines& lines_;
    const QString& keyName_;
    qsizetype next_ = 0;
    bool ansiHexText_ = false; // REGEDIT4: hex text values hold Windows-1251 bytes
    bool skimming_ = false;    // reading another key's value for its text alone
    bool inKey_ = false;
    bool inOurKey_ = false;
    ValueTable values_; // of our key
    QString preamble_;
    QString ours_;          // the comments inside our key
    QString block_;         // the other key being read
    QString unescaped_;     // a quoted text with escapes, spelt out
    QString unescapedName_; // and a name
    QStringList blocks_;
    qsizetype ourAt_ = -1; // where our key goes among blocks_; -1: at the end
};

} // namespace

RegExportError::RegExportError(int line, const QString& reason)
    : std::runtime_error(reason.toStdString()), line_(line), reason_(reason) {}

RegExportFile readRegExportFile(QByteArrayView file, const QString& keyName) {
    try {
        const detail::ExportLines lines(file);
        try {
            RegExportFile read = Reader(lines, keyName).read();
            lines.checkText();
            return read;
        } catch (const RegExportError&) {
            // Bytes that are no text at all are the fault, wherever the reading stopped.
            lines.checkText();
            throw;
        }
    } catch (const detail::TextError& error) {
        // The reader puts the faults of a line on it; what is left is the whole file's.
        throw RegExportError(0, error.reason);
    }
}

QList<NamedValue> readRegExport(QByteArrayView file, const QString& keyName) {
    return readRegExportFile(file, keyName).values.takeAll();
}

} // namespace zorbik::save
