// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/RegWriter.h"
#include "save/RegReader.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace zorbik::save;

namespace {

const QString kKeyName = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Zorbik\\Save");

} // namespace

// Every type and every string written comes back as the same value; text types are the
// same whether the export was UTF-8, UTF-16LE or REGEDIT4 in Windows-1251.
TEST(RegWriter, WrittenValuesReadBackTheSame) {
    QByteArray big(700, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    const QList<NamedValue> values = {
        {"", RegValue::string("default")},
        {"Text", RegValue::string("Зорбик \"Второй\" C:\\temp\\")},
        {"Lines", RegValue::string("one\r\ntwo\nthree")},
        {"Zero", RegValue::string(QString("a") + QChar(0) + "b")},
        {"Unterminated", {kRegString, QByteArray("A\0B\0", 4)}},
        {"Odd", {kRegString, QByteArray("A\0B", 3)}},
        {"Lone", RegValue::string(QString(QChar(0xDC00)))},
        {"Dword", RegValue::dword(0xDEADBEEF)},
        {"Short dword", {kRegDword, QByteArray("\x01", 1)}},
        {"Binary", {kRegBinary, big}},
        {"Empty binary", {kRegBinary, {}}},
        {"Qword", {kRegQword, QByteArray(8, '\x11')}},
        {"Odd type", {0x7fffffff, QByteArray("zz")}},
        {"Quote \" and \\ ] [", RegValue::dword(1)},
    };
    const RegExportText text = writeRegExport(kKeyName, values);
    QByteArray file = text.head;
    for (const QByteArray& line : text.values)
        file += line;
    EXPECT_EQ(readRegExport(file, kKeyName), values);
    for (const QByteArray& line : text.values) {
        for (const QByteArray& part : line.split('\n'))
            EXPECT_LE(part.size(), 81) << "lines stay within 80 columns and their CR";
    }

    QByteArray utf16 = "\xFF\xFE";
    utf16 += QStringEncoder(QStringEncoder::Utf16LE).encode(QString::fromUtf8(file));
    EXPECT_EQ(readRegExport(utf16, kKeyName), values);

    const QByteArray regedit4 = "REGEDIT4\r\n\r\n[" + kKeyName.toLatin1() +
                                "]\r\n\"A\"=\"\xC7\xEE\xF0\xE1\xE8\xEA\"\r\n"
                                "\"B\"=hex(2):cf,f1,e8,00\r\n";
    const QList<NamedValue> ansi = readRegExport(regedit4, kKeyName);
    ASSERT_EQ(ansi.size(), 2);
    EXPECT_EQ(ansi[0].value, RegValue::string("Зорбик"));
    EXPECT_EQ(ansi[1].value, (RegValue{kRegExpandString, RegValue::string("Пси").data}));
}

// Each value is spelt as registry editors spell it, so they import a save as it is: hex
// wrapped before column 80 with a backslash, CRLF and two spaces, and any text that a
// quoted line cannot hold as it stands in hex(1).
TEST(RegWriter, SpellsValuesAsRegistryEditorsDo) {
    QByteArray bytes(50, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    const std::vector<std::pair<NamedValue, QByteArray>> cases = {
        {{"", RegValue::string("x")}, "@=\"x\""},
        {{"Q\"\\", RegValue::string("a\"b\\c")}, "\"Q\\\"\\\\\"=\"a\\\"b\\\\c\""},
        {{"Q", {kRegQword, QByteArray(8, '\x11')}}, "\"Q\"=hex(b):11,11,11,11,11,11,11,11"},
        {{"Sep", RegValue::string(QString("a") + QChar(0x2028))},
         "\"Sep\"=hex(1):61,00,28,20,00,00"},
        {{"Nel", RegValue::string(QString("a") + QChar(0x85))}, "\"Nel\"=hex(1):61,00,85,00,00,00"},
        {{"B", {kRegBinary, bytes}},
         "\"B\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\r\n"
         "  17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,2f,\\\r\n"
         "  30,31"},
    };
    for (const auto& [value, line] : cases) {
        const RegExportText text = writeRegExport(kKeyName, {value});
        ASSERT_EQ(text.values.size(), 1);
        EXPECT_EQ(text.values[0], line + "\r\n") << line.toStdString();
    }
}

// The size a load holds against the limit is that of what a save writes, to the byte,
// whatever the text: unpaired surrogates, which UTF-8 cannot hold, included.
TEST(RegWriter, SizeIsThatOfTheWrittenExport) {
    OtherKeys others;
    others.preamble = QStringLiteral("; Зорбик 中文 😀\r\n\r\n");
    others.ours = QStringLiteral("; mine\r\n");
    others.before = {QStringLiteral("[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"") + QChar(0xD800) +
                     QStringLiteral("\"\r\n")};
    others.after = {QStringLiteral("[HKEY_CURRENT_USER\\B]\r\n\"y\"=\"") + QChar(0xDC00) +
                    QChar(0xD83D) + QStringLiteral("\"\r\n")};
    const QList<NamedValue> values = {{"Name", RegValue::string(QStringLiteral("Ж\n😀"))},
                                      {"Age", RegValue::dword(7)},
                                      {"Bin", RegValue{kRegBinary, QByteArray(100, 'x')}}};
    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Zorbik\\Save");
    const RegExportText text = writeRegExport(key, values, others);
    qint64 size = text.head.size() + text.tail.size();
    for (const QByteArray& line : text.values)
        size += line.size();
    EXPECT_EQ(regExportSize(key, values, others), size);
}
