// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/SavedGameStore.h"
#include "SaveTestSupport.h"
#include "save/GameSlot.h"

#include <QStringEncoder>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <variant>

using namespace zorbik;
using namespace zorbik::save;
using namespace zorbik::test;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Quillon\\Zorbik\\Save");

QByteArray exportWith(const QByteArray& lines) {
    return "Windows Registry Editor Version 5.00\r\n\r\n"
           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Zorbik\\Save]\r\n" +
           lines;
}

// What a read gives: a text, a number, or the message it throws.
using Outcome = std::variant<QString, qint32, std::string>;

template <typename F> Outcome outcome(F read) {
    try {
        return read();
    } catch (const StoreError& error) {
        return std::string(error.what());
    }
}

// A slot whose writing breaks down at a chosen step, keeping the old contents.
class FailingSlot : public MemorySlot {
public:
    enum class At { begin, write, commit };
    FailingSlot(QByteArray old, At at, int failingWrite = 0)
        : MemorySlot(std::move(old)), at_(at), failingWrite_(failingWrite) {}

    std::unique_ptr<SlotWriter> beginWrite(QString* error) override {
        if (at_ == At::begin) {
            *error = QStringLiteral("Read-only file system");
            return nullptr;
        }
        return std::make_unique<Writer>(*this);
    }

    int writes = 0;

private:
    struct Writer : SlotWriter {
        explicit Writer(FailingSlot& slot) : slot_(slot) {}
        bool write(QByteArrayView, QString* error) override {
            if (!(slot_.at_ == At::write && slot_.writes++ == slot_.failingWrite_))
                return true;
            *error = QStringLiteral("No space left on device");
            return false;
        }
        bool commit(QString* error) override {
            *error = QStringLiteral("Input/output error");
            return false; // nothing here ever lands
        }
        FailingSlot& slot_;
    };
    At at_;
    int failingWrite_;
};

} // namespace

// Each type and size of value, read as a text and as an integer, by the registry's rules.
TEST(SavedGameStore, ReadRulesByTypeAndSize) {
    const std::string badType = "Invalid data type for 'V'";
    const std::string noData = "Failed to get data for 'V'";
    struct Case {
        QByteArray line;
        Outcome asText;
        Outcome asInteger;
    };
    const std::vector<Case> cases = {
        {"", QString(), noData},
        {"\"V\"=\"\"", QString(), badType},
        {"\"V\"=\"abc\"", QStringLiteral("abc"), badType},
        {"\"V\"=\"abcd\"", QStringLiteral("abcd"), noData},
        // One byte a character in the registry's code page, whatever UTF-8 takes.
        {"\"V\"=\"ЯЯЯ\"", QStringLiteral("ЯЯЯ"), badType},
        {"\"V\"=\"😀😀😀\"", QStringLiteral("😀😀😀"), badType},
        {"\"V\"=\"😀😀😀😀\"", QStringLiteral("😀😀😀😀"), noData},
        {"\"V\"=dword:0000002a", badType, 42},
        {"\"V\"=dword:ffffffff", badType, -1},
        {"\"V\"=hex(4):2a", badType, 42},
        {"\"V\"=hex(4):", QString(), 0},
        {"\"V\"=hex:", QString(), badType},
        {"\"V\"=hex:01,02", badType, badType},
        {"\"V\"=hex:01,02,03,04,05", badType, noData},
        {"\"V\"=hex(0):", QString(), badType},
        {"\"V\"=hex(1):41,00,00,00", QStringLiteral("A"), badType},
        {"\"V\"=hex(2):41,00,42,00,00,00", QStringLiteral("AB"), badType},
        {"\"V\"=hex(2):41,00,42,00,43,00,44,00,00,00", QStringLiteral("ABCD"), noData},
        {"\"V\"=hex(7):41,00,00,00,00,00", badType, badType},
        {"\"V\"=hex(5):00,00,00,2a", badType, badType},
        {"\"V\"=hex(b):2a,00,00,00,00,00,00,00", badType, noData},
        {"\"v\"=dword:00000007", badType, 7},
        {"\"V\"=dword:00000001\r\n\"V\"=\"later wins\"", QStringLiteral("later wins"), noData},
        {"\"V\"=dword:00000001\r\n\"v\"=-", QString(), noData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        MemorySlot slot(exportWith(c.line + "\r\n"));
        SavedGameStore store(slot);
        ASSERT_TRUE(store.OpenKey(kKey, false)) << store.lastError().toStdString();
        EXPECT_EQ(outcome([&] { return Outcome(store.ReadString("V")); }), c.asText);
        EXPECT_EQ(outcome([&] { return Outcome(store.ReadInteger("V")); }), c.asInteger);
        const Outcome asBool = outcome([&] { return Outcome(qint32(store.ReadBool("V"))); });
        if (std::holds_alternative<qint32>(c.asInteger))
            EXPECT_EQ(asBool, Outcome(qint32(std::get<qint32>(c.asInteger) != 0)));
        else
            EXPECT_EQ(asBool, c.asInteger);
    }
}

// A save that breaks down anywhere leaves the old slot whole and names where it failed.
TEST(SavedGameStore, FailedSaveKeepsTheOldSlot) {
    const SavedGame old = distinctGame(5);
    const SavedGame next = distinctGame(6);
    MemorySlot good;
    saveGame(old, good);
    const QByteArray oldBytes = *good.bytes();

    struct Case {
        FailingSlot::At at;
        int failingWrite; // 0 is the header with "Name", i is value i
        std::string error;
    };
    const std::vector<Case> cases = {
        {FailingSlot::At::begin, 0, "Failed to set data for 'Name'"},
        {FailingSlot::At::write, 0, "Failed to set data for 'Name'"},
        {FailingSlot::At::write, 1, "Failed to set data for 'Name'"},
        {FailingSlot::At::write, 9, "Failed to set data for 'Age'"},
        {FailingSlot::At::write, 38, "Failed to set data for 'Internet0'"},
        {FailingSlot::At::commit, 0, "Failed to set data for 'Internet0'"},
    };
    // With a value the player added ahead of the game's, which goes out with the header
    // in write 0, a failure there still names the first value the game writes.
    QByteArray withComment = oldBytes;
    withComment.insert(withComment.indexOf("\"Name\""), "\"Comment\"=\"mine\"\r\n");
    const std::vector<Case> commented = {
        {FailingSlot::At::begin, 0, "Failed to set data for 'Name'"},
        {FailingSlot::At::write, 0, "Failed to set data for 'Name'"},
        {FailingSlot::At::write, 1, "Failed to set data for 'Name'"},
        {FailingSlot::At::write, 9, "Failed to set data for 'Age'"},
        {FailingSlot::At::commit, 0, "Failed to set data for 'Internet0'"},
    };
    for (const auto& [before, table] :
         {std::pair{oldBytes, cases}, std::pair{withComment, commented}}) {
        for (const Case& c : table) {
            SCOPED_TRACE(c.error + " at write " + std::to_string(c.failingWrite));
            FailingSlot slot(before, c.at, c.failingWrite);
            try {
                saveGame(next, slot);
                ADD_FAILURE() << "the save claimed success";
            } catch (const StoreError& error) {
                EXPECT_EQ(error.what(), c.error);
                // What the system said comes along, for the box's second line.
                const char* reason = c.at == FailingSlot::At::begin   ? "Read-only file system"
                                     : c.at == FailingSlot::At::write ? "No space left on device"
                                                                      : "Input/output error";
                EXPECT_EQ(error.reason().toStdString(), reason);
            }
            EXPECT_EQ(*slot.bytes(), before);
        }
    }
}

// A save keeps values it does not own, rewrites its own whatever their case, and drops
// writes never released.
TEST(SavedGameStore, WritesReplaceByNameAndLandOnRelease) {
    MemorySlot slot(exportWith("\"Extra\"=hex(2):41,00,00,00\r\n\"AGE\"=\"old\"\r\n"));
    {
        SavedGameStore store(slot);
        ASSERT_TRUE(store.OpenKey(kKey, true));
        store.WriteInteger("Age", 5);
        // Not released: nothing lands.
    }
    {
        SavedGameStore store(slot);
        ASSERT_TRUE(store.OpenKey("\\" + kKey, true));
        EXPECT_EQ(store.ReadString("age"), "old");
        store.WriteInteger("Age", 5);
        store.WriteString("Name", "Зорбик");
        store.WriteBool("Flag", true);
        store.CloseKey();
    }
    EXPECT_EQ(*slot.bytes(), exportWith("\"Extra\"=hex(2):41,00,00,00\r\n"
                                        "\"Age\"=dword:00000005\r\n"
                                        "\"Name\"=\"Зорбик\"\r\n"
                                        "\"Flag\"=dword:00000001\r\n"));
}

// Names that cannot stand on a line, and writes to a key never opened, are refused.
TEST(SavedGameStore, RefusesWhatCannotBeStored) {
    MemorySlot slot;
    SavedGameStore store(slot);
    EXPECT_THROW(store.WriteInteger("Age", 1), StoreError);
    EXPECT_THROW(store.ReadInteger("Age"), StoreError);
    EXPECT_FALSE(store.OpenKey(kKey, false));
    EXPECT_EQ(store.lastError(), "No saved game in 'memory'");
    ASSERT_TRUE(store.OpenKey(kKey, true));
    for (const QString& name : {QStringLiteral("a\nb"), QStringLiteral("a\rb"),
                                QStringLiteral("\u2028"), QString(QChar(0xD800))}) {
        try {
            store.WriteString(name, "x");
            ADD_FAILURE() << "accepted a name with a line break";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.what(), ("Failed to set data for '" + name + "'").toStdString());
        }
    }
    store.WriteString("\"quoted\" \\ [name]", "v");
    store.CloseKey();
    ASSERT_TRUE(store.OpenKey(kKey, false));
    ASSERT_EQ(store.values().size(), 1);
    EXPECT_EQ(store.values()[0].name, "\"quoted\" \\ [name]");
}

// Whatever loads can be saved over and read back, in every encoding: a file that a save
// would write out over the limit (UTF-16 CJK and Windows-1251 text take more room in the
// UTF-8 a save writes, short dwords more once spelt out) is refused at the load, and a
// save then moves it aside whole instead of failing over and over.
TEST(SavedGameStore, WhatLoadsCanBeSavedOver) {
    const SavedGame game = distinctGame(4);
    MemorySlot base;
    saveGame(game, base);
    const QString text = QString::fromUtf8(*base.bytes());
    const auto utf16 = [](const QString& t) {
        return "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(t));
    };
    const auto regedit4 = [](QString t) {
        t.replace(QStringLiteral("Windows Registry Editor Version 5.00"),
                  QStringLiteral("REGEDIT4"));
        return QByteArray(QStringEncoder("windows-1251").encode(t));
    };
    const QString mine = QStringLiteral("\r\n[HKEY_CURRENT_USER\\Mine]\r\n");
    const auto quoted = [&](qsizetype n, char16_t c) {
        return mine + "\"S\"=\"" + QString(n, QChar(c)) + "\"\r\n";
    };
    const auto hex2 = [&](qsizetype n) {
        return mine + "\"P\"=hex(2):" + QStringLiteral("cf,").repeated(n) + "00\r\n";
    };
    const auto shortDwords = [&](int n) {
        QString values;
        for (int i = 0; i < n; ++i)
            values += QStringLiteral("\"a%1\"=dword:1\r\n").arg(i);
        QString t = text;
        return t.insert(t.indexOf(u"\"Name\""), values).toUtf8();
    };
    const struct {
        const char* what;
        QByteArray file;
        bool loads;
    } cases[] = {
        {"UTF-16 CJK, 2.7 MiB", utf16(text + quoted(1'400'000, u'中')), false},
        {"UTF-16 CJK, 2.5 MiB", utf16(text + quoted(1'300'000, u'中')), true},
        {"REGEDIT4 Cyrillic, 2.9 MiB", regedit4(text + quoted(3'000'000, u'Ж')), false},
        {"REGEDIT4 Cyrillic, 1.9 MiB", regedit4(text + quoted(2'000'000, u'Ж')), true},
        {"REGEDIT4 hex(2), 2.6 MiB", regedit4(text + hex2(900'000)), false},
        {"REGEDIT4 hex(2), 1.7 MiB", regedit4(text + hex2(600'000)), true},
        {"UTF-8, 200 000 short dwords", shortDwords(200'000), false},
        {"UTF-8, 100 000 short dwords", shortDwords(100'000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.file.size(), SavedGameStore::kMaxSlotBytes);
        MemorySlot slot(c.file);
        std::string load = "loaded";
        try {
            EXPECT_EQ(loadGame(slot), game);
        } catch (const StoreError& error) {
            load = error.what();
        }
        EXPECT_EQ(load == "loaded", c.loads) << load;
        if (!c.loads) {
            EXPECT_NE(load.find("is too large to read"), std::string::npos) << load;
        }
        ASSERT_NO_THROW(saveGame(game, slot));
        EXPECT_EQ(loadGame(slot), game);
        EXPECT_EQ(slot.setAsideBytes(), c.loads ? QList<QByteArray>{} : QList{c.file});
        EXPECT_EQ(slot.bytes()->contains("[HKEY_CURRENT_USER\\Mine]"),
                  c.loads && !QByteArray(c.what).contains("dwords"));
    }
}

// Comments the player wrote inside the game's own key stay, once, after its key line.
TEST(SavedGameStore, CommentsInTheGamesKeyStay) {
    MemorySlot slot(exportWith("; my pet, do not touch\r\n\"Age\"=dword:00000001\r\n"
                               "  ; last fed on Monday\r\n\"Name\"=\"x\"\r\n"));
    for (int round = 0; round < 2; ++round) {
        SavedGameStore store(slot);
        ASSERT_TRUE(store.OpenKey(kKey, true));
        store.WriteInteger("Age", 5);
        store.CloseKey();
    }
    EXPECT_EQ(*slot.bytes(), exportWith("; my pet, do not touch\r\n  ; last fed on Monday\r\n"
                                        "\"Name\"=\"x\"\r\n\"Age\"=dword:00000005\r\n"));
}

namespace {

// How a test file is written: its header and encoding, and a character of its padding with
// the bytes a save spells it in.
struct Encoding {
    const char* what;
    bool regedit4;
    std::function<QByteArray(const QString&)> encode;
    char16_t pad;
    int savedBytes;
};

const QString kVersion5 = QStringLiteral("Windows Registry Editor Version 5.00");

QByteArray utf16File(const QString& text) {
    return "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
}

} // namespace

// One rule says "too large" at a load and at a save: a file whose save would come to the
// limit exactly loads (or fails only on a value) and is saved over to exactly the limit; one
// byte more and the load refuses it, and a save moves it aside whole. So in each encoding,
// with the game's values, without its name, with its name alone or with no key of the
// game's at all.
TEST(SavedGameStore, LoadAndSaveShareOneLimit) {
    const Encoding encodings[] = {
        {"UTF-8", false, [](const QString& t) { return t.toUtf8(); }, u'a', 1},
        {"UTF-16", false, utf16File, u'中', 3},
        {"REGEDIT4 in Windows-1251", true,
         [](const QString& t) { return QByteArray(QStringEncoder("windows-1251").encode(t)); },
         u'Ж', 2},
        {"REGEDIT4 in UTF-8", true, [](const QString& t) { return t.toUtf8(); }, u'Ж', 2},
    };
    SavedGame game = distinctGame(5);
    MemorySlot base;
    saveGame(game, base);
    const QString saved = QString::fromUtf8(*base.bytes());
    const QString keyLine = saved.section(QStringLiteral("\r\n"), 2, 2) + QStringLiteral("\r\n");
    const QString nameLine = saved.section(QStringLiteral("\r\n"), 3, 3) + QStringLiteral("\r\n");
    const QString values = saved.mid(saved.indexOf(nameLine));
    const struct {
        const char* what;
        QString key;
        std::string name; // as a load reads it, and a save of that load writes it
    } variants[] = {
        {"with the game's values", keyLine + values, game.name},
        {"without its name", keyLine + QString(values).remove(nameLine), ""},
        {"with its name alone", keyLine + nameLine, game.name},
        {"without its key", QString(), ""},
    };
    constexpr qint64 kLimit = SavedGameStore::kMaxSlotBytes;
    for (const Encoding& encoding : encodings) {
        for (const auto& variant : variants) {
            SCOPED_TRACE(std::string(encoding.what) + ", " + variant.what);
            const auto file = [&](const QString& pad) {
                return encoding.encode(
                    (encoding.regedit4 ? QStringLiteral("REGEDIT4") : kVersion5) +
                    QStringLiteral("\r\n\r\n") + variant.key +
                    QStringLiteral("\r\n[HKEY_CURRENT_USER\\Mine]\r\n\"Note\"=\"Привет\"\r\n"
                                   "\"Pad\"=\"") +
                    pad + QStringLiteral("\"\r\n"));
            };
            SavedGame mine = game;
            mine.name = variant.name;
            MemorySlot small(file({}));
            saveGame(mine, small);
            ASSERT_TRUE(small.setAsideBytes().isEmpty());
            const qint64 room = kLimit - small.bytes()->size();
            const QString pad = QString(room / encoding.savedBytes, QChar(encoding.pad)) +
                                QString(room % encoding.savedBytes, u'a');

            const QByteArray atLimit = file(pad);
            MemorySlot slot(atLimit);
            try {
                EXPECT_EQ(loadGame(slot), mine);
            } catch (const StoreError& error) {
                EXPECT_STREQ(error.what(), "Failed to get data for 'Age'");
            }
            ASSERT_NO_THROW(saveGame(mine, slot));
            EXPECT_EQ(slot.bytes()->size(), kLimit);
            EXPECT_TRUE(slot.setAsideBytes().isEmpty());
            EXPECT_TRUE(slot.bytes()->contains("\"Note\"=\"Привет\""));
            EXPECT_EQ(loadGame(slot), mine);

            const QByteArray over = file(pad + u'a');
            MemorySlot overSlot(over);
            // The file itself over the limit, or the save that would replace it.
            const Outcome refused =
                outcome([&] { return QString::fromStdString(loadGame(overSlot).name); });
            ASSERT_TRUE(std::holds_alternative<std::string>(refused));
            EXPECT_THAT(std::get<std::string>(refused),
                        testing::MatchesRegex("The saved game 'memory' is too large to read "
                                              "\\(4\\.1 MiB( as a save writes it)?, over the 4 "
                                              "MiB limit\\)"));
            ASSERT_NO_THROW(saveGame(mine, overSlot));
            EXPECT_EQ(overSlot.setAsideBytes(), QList<QByteArray>{over});
            EXPECT_EQ(loadGame(overSlot), mine);
        }
    }
}

// A save never changes another key's text without a word: a REGEDIT4 file an editor on
// Linux wrote in UTF-8 is read as UTF-8; a value of the game's key that UTF-8 cannot hold is
// written so that it reads back the same; and a file whose other keys hold such text is kept
// whole beside the new save.
TEST(SavedGameStore, OtherKeysTextSurvivesASave) {
    const SavedGame game = distinctGame(6);
    MemorySlot base;
    saveGame(game, base);
    const QString values = QString::fromUtf8(*base.bytes()).section(QStringLiteral("\r\n"), 2);
    const QString mine = QStringLiteral("[HKEY_CURRENT_USER\\Mine]\r\n\"Keep\"=\"Привет\"\r\n");

    MemorySlot regedit4(QStringLiteral("REGEDIT4\r\n\r\n%1\r\n%2").arg(values, mine).toUtf8());
    EXPECT_EQ(loadGame(regedit4), game);
    saveGame(game, regedit4);
    EXPECT_TRUE(regedit4.bytes()->contains(mine.toUtf8())) << regedit4.bytes()->toStdString();
    EXPECT_TRUE(regedit4.setAsideBytes().isEmpty());

    const QChar lone(char16_t(0xD800));
    const QString inOurKey = QStringLiteral("\"Odd\"=\"a") + lone + QStringLiteral("b\"\r\n");
    MemorySlot ours(utf16File(kVersion5 + QStringLiteral("\r\n\r\n") + values + inOurKey));
    saveGame(game, ours);
    EXPECT_TRUE(ours.setAsideBytes().isEmpty());
    SavedGameStore store(ours);
    ASSERT_TRUE(store.OpenKey(kKey, false));
    EXPECT_EQ(store.ReadString("Odd"), QStringLiteral("a") + lone + u'b');

    for (const QString& other :
         {QStringLiteral("[HKEY_CURRENT_USER\\Mine]\r\n\"Keep\"=\"a") + lone +
              QStringLiteral("\"\r\n"),
          QStringLiteral("[HKEY_CURRENT_USER\\Mine") + lone + QStringLiteral("]\r\n"),
          QStringLiteral("; ") + lone + QStringLiteral("\r\n")}) {
        const QByteArray file = utf16File(kVersion5 + QStringLiteral("\r\n\r\n") + values +
                                          QStringLiteral("\r\n") + other);
        MemorySlot slot(file);
        EXPECT_EQ(loadGame(slot), game);
        saveGame(game, slot);
        EXPECT_EQ(slot.setAsideBytes(), QList<QByteArray>{file});
        EXPECT_EQ(loadGame(slot), game);
    }
    // A name of the game's key the same way.
    const QByteArray oddName =
        utf16File(kVersion5 + QStringLiteral("\r\n\r\n") + values + QStringLiteral("\"a") + lone +
                  QStringLiteral("\"=dword:1\r\n"));
    MemorySlot named(oddName);
    saveGame(game, named);
    EXPECT_EQ(named.setAsideBytes(), QList<QByteArray>{oddName});
}
