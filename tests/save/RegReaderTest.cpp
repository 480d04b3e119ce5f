// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/RegReader.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace zorbik::save;

namespace {

// The key whose values the reader returns; as the first test shows, a key line matches it whatever
// its case and with spaces after the bracket.
const QString kKeyName = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Zorbik\\Save");
const QByteArray kHead = "Windows Registry Editor Version 5.00\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Zorbik\\Save]\r\n";

// Folds both outcomes of a read into one string, "line: reason" when RegExportError is thrown and
// "read" when it returns, so a single table can hold damaged and sound files alike.
std::string errorOf(const QByteArray& file) {
    try {
        // The values are thrown away; only whether the call throws matters here.
        readRegExport(file, kKeyName);
    } catch (const RegExportError& error) {
        return std::to_string(error.line()) + ": " + error.reason().toStdString();
    }
    return "read";
}

} // namespace

// The forms registry editors write, as this reader takes them.
TEST(RegReader, ReadsWhatRegistryEditorsWrite) {
    // One file holds a BOM, a leading blank line, an indented header, a comment, the key in other
    // case with trailing spaces, the default value as @, spaces around "=", an upper-case DWORD,
    // hex(2) continued over lines indented by spaces or a tab, a value set and then deleted with
    // "=-", and the deletion of an unrelated key, which leaves ours alone.
    const QByteArray file = "\xEF\xBB\xBF"
                            "\n  Windows Registry Editor Version 5.00\n"
                            "; a comment\n"
                            "[hkey_local_machine\\software\\QUILLON\\zorbik\\save]  \n"
                            "@=\"default\"\n"
                            "  \"Spaced\" = dword:0000000A \n"
                            "\"Upper\"=DWORD:1\n"
                            "\"Wrapped\"=hex(2):41,00,\\\n"
                            "  42,00,\\\n"
                            "\t00,00\n"
                            "\"Gone\"=\"x\"\n"
                            "\"Gone\"=-\n"
                            "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n";
    const QList<NamedValue> values = readRegExport(file, kKeyName);
    // "Gone" is read and then removed by its "=-" line, so it is not among the four.
    ASSERT_EQ(values.size(), 4);
    EXPECT_EQ(values[0], (NamedValue{"", RegValue::string("default")}));
    // dword digits are hex, so 0000000A reads as 10.
    EXPECT_EQ(values[1], (NamedValue{"Spaced", RegValue::dword(10)}));
    EXPECT_EQ(values[2], (NamedValue{"Upper", RegValue::dword(1)}));
    // hex(2) is the expand-string type: bytes 41,00,42,00,00,00 are "AB" in UTF-16LE plus its
    // terminating null, which text() leaves out.
    EXPECT_EQ(values[3].value.type, kRegExpandString);
    EXPECT_EQ(values[3].value.text(), "AB");
}

// Deleting the key, or a key above it, drops what was read of it so far.
TEST(RegReader, DeletedKeyDropsItsValues) {
    // Deleting the key itself, then deleting an ancestor of it; both must give the same result.
    for (const char* deletion : {"[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Zorbik\\Save]",
                                 "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon]"}) {
        // "A" precedes the deletion and "B" follows it with no key line of its own, so both are
        // dropped; kHead from its '[' repeats only the key line, which opens the key again for
        // "C".
        const QByteArray file = kHead + "\"A\"=dword:1\r\n" + deletion + "\r\n\"B\"=dword:2\r\n" +
                                kHead.mid(kHead.indexOf('[')) + "\"C\"=dword:3\r\n";
        const QList<NamedValue> values = readRegExport(file, kKeyName);
        ASSERT_EQ(values.size(), 1) << deletion;
        EXPECT_EQ(values[0].name, "C");
    }
}

// Malformed exports: the line to blame and what is wrong with it.
TEST(RegReader, DamagedExportsSayWhereAndWhat) {
    const std::vector<std::pair<QByteArray, std::string>> cases = {
        {kHead + "\"A\"=\"open\r\n", "4: a quoted text without its closing quote"},
        {kHead + "\"A\"=\"C:\\temp\"\r\n", "4: a backslash that is not \\\\ or \\\""},
        {kHead + "\"A\"=\"x\" trailing\r\n", "4: something after the value"},
        {kHead + "\"A\"=dword:123456789\r\n", "4: a dword that is not 1 to 8 hex digits"},
        {kHead + "\"A\"=dword:\r\n", "4: a dword that is not 1 to 8 hex digits"},
        {kHead + "\"A\"=dword:-1\r\n", "4: a dword that is not 1 to 8 hex digits"},
        {kHead + "\"A\"=hex:1,,2\r\n", "4: hex data that is not bytes like 0a,ff"},
        {kHead + "\"A\"=hex:100\r\n", "4: hex data that is not bytes like 0a,ff"},
        {kHead + "\"A\"=hex(xyz):00\r\n", "4: a hex type that is not 1 to 8 hex digits"},
        {kHead + "\"A\"=hex(4:00\r\n", "4: a hex type that is not 1 to 8 hex digits"},
        {kHead + "\"A\"=hex;00\r\n", "4: hex without \":\""},
        {kHead + "\"A\"=hex:00,\\\r\n", "4: the file ends inside a value"},
        {kHead + "\"A\"=hex:00,\\\r\n[HKEY_LOCAL_MACHINE\\X]\r\n",
         "5: hex data that is not bytes like 0a,ff"},
        {kHead + "\"A\"=word:00\r\n", "4: a value of unknown form"},
        {kHead + "\"A\"\r\n", "4: a value name without \"=\""},
        {kHead + "A=dword:0\r\n", "4: a line that is neither a key nor a value"},
        {kHead + "[HKEY_LOCAL_MACHINE\\SOFTWARE\r\n", "4: a key line without its closing bracket"},
        {"Windows Registry Editor Version 5.00\r\n\"A\"=dword:0\r\n", "2: a value before any key"},
        {"Windows Registry Editor Version 4.00\r\n", "1: not a registry export"},
        {"\xFF\xFE\x57", "0: cut off in the middle of a character"},
        {"Windows Registry Editor Version 5.00\r\n\xC0\x80",
         "0: not a registry export: not UTF-8 text"},
    };
    for (const auto& [file, error] : cases)
        EXPECT_EQ(errorOf(file), error) << file.toStdString();
    // Values of other keys are not judged.
    EXPECT_EQ(errorOf(kHead + "[HKEY_LOCAL_MACHINE\\Other]\r\n\"A\"=word:00\r\n"), "read");
}

// A value on the last line, with no line break after it, is damage when it looks cut short;
// the same values with their line break, or written short by hand elsewhere, still read.
TEST(RegReader, LastLineCutShortIsDamage) {
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) of a text put before one.
    const auto cutAt = [](int line) {
        // Builds the expected text "N: the file ends inside a value" for the line number N.
        return std::to_string(line).append(": the file ends inside a value");
    };
    const std::string cut = cutAt(5);
    // With no line break at the end, a last value that stops short in its form is blamed: after an
    // eight-digit dword, "dword:1" counts as cut while it reads once a line break follows; an
    // unclosed quote keeps its own reason instead.
    const std::vector<std::pair<QByteArray, std::string>> cases = {
        {"\"A\"=dword:00000001\r\n\"B\"=dword:0000000", cut},
        {"\"A\"=dword:00000001\r\n\"B\"=dword:1", cut},
        {"\"A\"=dword:00000001\r\n\"B\"=hex(4):01,00,00,0", cut},
        {"\"A\"=dword:00000001\r\n\"B\"=hex:01,\\\r\n  0", cutAt(6)},
        {"\"A\"=dword:00000001\r\n\"B\"=\"Зорб", "5: a quoted text without its closing quote"},
        {"\"A\"=dword:1\r\n\"B\"=dword:00000001", "read"},
        {"\"A\"=dword:1\r\n\"B\"=dword:00000001\r", "read"},
        {"\"A\"=dword:1\r\n\"B\"=dword:1\r\n", "read"},
        {"\"A\"=dword:1\r\n\"B\"=dword:1\n", "read"},
        {"\"A\"=dword:1\r\n\"B\"=hex(4):01,00,00,00", "read"},
        {"\"A\"=dword:1\r\n\"B\"=hex:1,2\r\n", "read"},
        {"\"A\"=dword:1\r\n\"B\"=\"Зорбик\"", "read"},
        // Another key's values are not ours to judge, but a file cut inside one is damaged.
        {"\"A\"=dword:1\r\n[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=dword:1", cutAt(6)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=\"Зорб",
         "5: a quoted text without its closing quote"},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=hex:01,0", cutAt(5)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=hex:01,\\\r\n  02,\\", cutAt(6)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=hex:01,\\\r\n  02,3", cutAt(6)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=hex:01,\\\r\n  02,03", "read"},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=dword:00000001", "read"},
        // Cut anywhere a value could go on, in our key and in another.
        {"\"A\"=dword:1\r\n\"Ke\"=", cutAt(5)},
        {"\"A\"=dword:1\r\n\"Ke\"", cutAt(5)},
        {"\"A\"=dword:1\r\n@=", cutAt(5)},
        {"\"A\"=dword:1\r\n\"Ke\"=dwo", cutAt(5)},
        {"\"A\"=dword:1\r\n\"Ke\"=hex(2", cutAt(5)},
        {"\"A\"=dword:1\r\n\"Ke\"=hex(2)", cutAt(5)},
        {"\"A\"=dword:1\r\n\"Ke\"=hex:01,02,03,", cutAt(5)},
        {"\"A\"=dword:1\r\n\"Ke\"=hex:01,02,03,\\", cutAt(5)},
        {"\"A\"=dword:1\r\n\"Ke\"=hex:01,\\\r\n  02,", cutAt(6)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"Ke\"=", cutAt(5)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"Ke\"", cutAt(5)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"Ke\"=dword:", cutAt(5)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"Ke\"=hex(7", cutAt(5)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=hex:01,02,03,", cutAt(5)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=hex:01,\\", cutAt(5)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=hex:01,\\\r\n  02,", cutAt(6)},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=hex:01,02,03,\r\n", "read"},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=hex:", "read"},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=-", "read"},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n\"B\"=anything goes", "read"},
        {"[HKEY_LOCAL_MACHINE\\Other]\r\n; a note", "read"},
    };
    for (const auto& [lines, error] : cases)
        EXPECT_EQ(errorOf(kHead + lines), error) << lines.toStdString();
}

// Names match whatever their case, Cyrillic and the rest too, and a later spelling wins.
TEST(RegReader, NamesMatchWithoutCase) {
    // "Имя" and "ИМЯ" name the same value, "aGE=-" deletes "Age", and "Straße" and "STRASSE" stay
    // apart.
    const QByteArray file = kHead + "\"Имя\"=dword:1\r\n\"Age\"=dword:2\r\n\"ИМЯ\"=dword:3\r\n"
                                    "\"aGE\"=-\r\n\"Straße\"=dword:4\r\n\"STRASSE\"=dword:5\r\n";
    const QList<NamedValue> values = readRegExport(file, kKeyName);
    ASSERT_EQ(values.size(), 3);
    // The later spelling replaces both the name and the value of the earlier one, yet keeps the
    // place where the earlier one was read.
    EXPECT_EQ(values[0], (NamedValue{"ИМЯ", RegValue::dword(3)}));
    EXPECT_EQ(values[1], (NamedValue{"Straße", RegValue::dword(4)}));
    // ß is not taken to match SS, so both values remain.
    EXPECT_EQ(values[2], (NamedValue{"STRASSE", RegValue::dword(5)}));
}

// A file of several hundred kilobytes is read a piece at a time: the same export reads the
// same in each encoding, lines and a value continued over thousands of them crossing the
// pieces, and bytes that are no UTF-8 far from the start still make the file's fault.
TEST(RegReader, BigExportsReadAlikeInEveryEncoding) {
    // Builds the same export either as REGEDIT4 or as version 5, with its lines in CRLF.
    const auto exportText = [](bool regedit4) {
        QString text =
            (regedit4 ? QStringLiteral("REGEDIT4")
                      : QStringLiteral("Windows Registry Editor "
                                       "Version 5.00")) +
            QStringLiteral("\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Zorbik\\Save]"
                           "\r\n");
        // 3000 pairs of a string and a dword give 6000 values; the dword digits are eight hex
        // places, so i = 255 writes 000000ff.
        for (int i = 0; i < 3000; ++i)
            text += QStringLiteral("\"Имя%1\"=\"Зорбик номер %1\"\r\n\"N%1\"=dword:%2\r\n")
                        .arg(i)
                        .arg(i, 8, 16, QChar(u'0'));
        // "ЖЖ…", its bytes in Windows-1251 in REGEDIT4 and in UTF-16 in version 5.
        text += QStringLiteral("\"Long\"=hex(2):");
        // Each continuation line adds one character, so "Long" runs over 20000 lines and across
        // the pieces the file is read in.
        for (int i = 0; i < 20000; ++i)
            text += regedit4 ? QStringLiteral("c6,\\\r\n  ") : QStringLiteral("16,04,\\\r\n  ");
        // The terminating null: one byte in Windows-1251, two in UTF-16.
        text += regedit4 ? QStringLiteral("00\r\n") : QStringLiteral("00,00\r\n");
        // Another key follows, and its 6000 lines must be kept as text, not read as values.
        text += QStringLiteral("[HKEY_CURRENT_USER\\Другая]\r\n");
        for (int i = 0; i < 3000; ++i)
            text += QStringLiteral("\"Ключ%1\"=\"значение\"\r\n\"D%1\"=dword:00000001\r\n").arg(i);
        return text;
    };
    const QString v5 = exportText(false);
    // UTF-16LE written by hand: the BOM, then the low byte and the high byte of each code unit.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : v5)
        utf16.append(static_cast<char>(c.unicode() & 0xFF))
            .append(static_cast<char>(c.unicode() >> 8));
    const QByteArray regedit4 = QStringEncoder("windows-1251").encode(exportText(true));
    // The test only means something if the file is big enough to be read in several pieces.
    ASSERT_GT(regedit4.size(), 200000);

    const RegExportFile utf8 = readRegExportFile(v5.toUtf8(), kKeyName);
    // The 6000 values of the loop plus "Long".
    ASSERT_EQ(utf8.values.size(), 6001);
    // The lower-case "имя2999" finds "Имя2999", so lookup in the result ignores case.
    EXPECT_EQ(utf8.values.find(QStringLiteral("имя2999"))->text(), "Зорбик номер 2999");
    EXPECT_EQ(utf8.values.find(QStringLiteral("Long"))->text(), QString(20000, u'Ж'));
    // The other key's lines are kept as one block after ours, and that block is the tail of the
    // export.
    ASSERT_EQ(utf8.others.after.size(), 1);
    EXPECT_TRUE(v5.endsWith(utf8.others.after[0]));
    for (const QByteArray& file : {utf16, regedit4}) {
        const RegExportFile read = readRegExportFile(file, kKeyName);
        // The same values in the same order, and the same text of other keys, whatever the
        // encoding.
        EXPECT_EQ(read.values.values(), utf8.values.values());
        EXPECT_EQ(read.others, utf8.others);
    }

    const QByteArray damaged = v5.toUtf8().replace("\"N5\"=dword:", "\"N5\"=word:");
    EXPECT_EQ(errorOf(damaged), "15: a value of unknown form");
    for (const QByteArray& noText : {damaged + "\xC3\x28\r\n", v5.toUtf8() + "\xFF\r\n"})
        EXPECT_EQ(errorOf(noText), "0: not a registry export: not UTF-8 text");
}
