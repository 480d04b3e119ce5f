// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// The text of a registry export as both its reader and its writer spell it: the files'
// encodings and lines, quoted strings and hex bytes, and the line of one value.
#pragma once

#include "save/ValueTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <deque>
#include <optional>

namespace zorbik::save::detail {

inline const QString kVersion5 = QStringLiteral("Windows Registry Editor Version 5.00");
inline const QString kVersion4 = QStringLiteral("REGEDIT4");

// What is wrong with the text; the reader tells on which line, when it knows one.
struct TextError {
    QString reason;
};

// An export cut into lines, each decoded when it is first asked for, so the file is never
// held twice over. Registry editors write version 5 as UTF-16LE with a byte order mark;
// ours is UTF-8; REGEDIT4 is the ANSI code page, Windows-1251 for a Russian game, unless
// its bytes are valid UTF-8, as an editor on Linux writes it. The
// file's bytes must outlive it. Throws TextError for UTF-16 cut off inside a character,
// and checkText() for bytes that are no UTF-8.
class ExportLines {
public:
    explicit ExportLines(QByteArrayView file);
    ExportLines(const ExportLines&) = delete; // the lines point into its text
    ExportLines& operator=(const ExportLines&) = delete;

    qsizetype size() const { return lineCount_; }
    // Line i without its line break. What it shows stays until forget() passes it.
    QStringView operator[](qsizetype i) const;
    // Line i as the file has it, its line break included.
    QStringView raw(qsizetype i) const {
        // Most lines asked for are in the last piece decoded.
        if (i < nextLine_ && i >= pieces_.back().firstLine)
            return pieces_.back().lines[i - pieces_.back().firstLine];
        return rawElsewhere(i);
    }
    // Whether the last line ends without a line break: where a file cut short ends.
    bool openEnd() const { return openEnd_; }
    // The lines before `line` are not asked for again.
    void forget(qsizetype line) const {
        while (pieces_.size() > 1 &&
               pieces_.front().firstLine + pieces_.front().lines.size() <= line) {
            spare_ = std::move(pieces_.front());
            pieces_.pop_front();
        }
    }
    // Throws TextError when the file's bytes are not all text in its encoding: decodes
    // what is left of it to know. A file read to its end needs no more work.
    void checkText() const;

private:
    enum class Encoding { utf8, utf16, windows1251 };
    // Whole lines, decoded at once: a call for each line would cost more than the line.
    struct Piece {
        qsizetype firstLine = 0;
        QString text;
        QList<QStringView> lines; // into text, each with its line break
    };
    void decodeNextPiece() const;
    QStringView rawElsewhere(qsizetype i) const;

    Encoding encoding_ = Encoding::utf8;
    QByteArrayView bytes_; // the file, without any byte order mark
    qsizetype lineCount_ = 0;
    bool openEnd_ = false;
    // The pieces still wanted, in order: each decoded once, as the file goes, so UTF-8 is
    // read as the one text it is.
    mutable QStringDecoder utf8_;
    mutable std::deque<Piece> pieces_;
    mutable Piece spare_; // the last one forgotten, for its room
    mutable qsizetype nextByte_ = 0;
    mutable qsizetype nextLine_ = 0;
};

// Throws TextError when this Qt has no Windows-1251.
QString decodeWindows1251(QByteArrayView bytes);

// Without the spaces and tabs at either end.
QStringView trimmed(QStringView s);

// A quoted text starting at s[pos]; leaves pos after the closing quote. A text without
// escapes, as most are, is a view into s; one with escapes is spelt out in `unescaped`.
// Throws TextError for a bad escape or a missing closing quote.
QStringView readQuoted(QStringView s, qsizetype& pos, QString& unescaped);

// 1..maxDigits hex digits, nothing else.
std::optional<quint32> parseHex(QStringView s, int maxDigits);

// Comma-separated bytes like 0a,ff, spaces around each allowed; nothing when blank.
std::optional<QByteArray> parseHexBytes(QStringView s);

// The same, read as the pieces of continued lines come, as if they were joined first: a
// byte may even begin on one line and end on the next.
class HexBytesReader {
public:
    void add(QStringView piece);
    // Nothing when they are not bytes like 0a,ff.
    std::optional<QByteArray> finish();
    // How many digits the last byte had.
    int lastDigits() const { return digits_; }

private:
    enum class State { before, digits, after, bad };
    void endByte();

    QByteArray bytes_; // its first count_ bytes read
    char* out_ = nullptr;
    qsizetype count_ = 0;
    State state_ = State::before;
    bool blank_ = true;
    int digits_ = 0;
    int value_ = 0;
};

// Whether every character can stand in an export line: no control characters, no line
// breaks, no unpaired surrogates.
bool isPlainText(QStringView s);

// The line (or lines) of one value, without its line break, as version 5 spells it.
void appendValueLine(QString& out, const NamedValue& v);
// The same for a string value, RegValue::string(text), without making that value first.
void appendStringLine(QString& out, QStringView name, QStringView text);

} // namespace zorbik::save::detail
