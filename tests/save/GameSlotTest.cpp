// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "save/GameSlot.h"
#include "SaveTestSupport.h"
#include "save/RegExport.h"
#include "support/VirtualClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zorbik;
using namespace zorbik::save;
using namespace zorbik::test;

namespace {

// Tests the game's save slot, where saving writes a SavedGame as Windows registry export text
// under kKeyName and loading reads it back, reporting failures as StoreError. The helpers route a
// game through an in-memory MemorySlot to get its bytes, list the value names an export holds
// under kKeyName, replace or drop one value line, pad a file to an exact size, and turn a failed
// load into its message. The tests pin the exact bytes of a new game's save, the message for each
// damaged or hand-edited file, and path resolution from XDG_DATA_HOME and HOME. They also cover
// the 4 MiB size limit both ways and how a save keeps keys and values it does not own.
const QString kKeyName = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Zorbik\\Save");

// The values a save holds, in the order it writes them.
const QStringList kWriteOrder = {
    "Name",       "Weight",    "Hungry",   "Know",  "Health",   "Len",      "Nastr",  "Kind",
    "Age",        "Read5",     "N20",      "N19",   "Windows1", "Dos1",     "N17",    "N16",
    "N15",        "N13",       "N21",      "N22",   "N23",      "C1",       "Basic1", "Delphi1",
    "Assembler1", "Internet1", "Read",     "Write", "Dos",      "Windows0", "Cpp",    "Basic",
    "Assembler0", "Delphi",    "Password", "Net",   "Bank",     "Internet0"};

// A fresh MemorySlot is filled by saveGame and its bytes dereferenced, so any StoreError from the
// save reaches the calling test.
QByteArray savedBytes(const SavedGame& game) {
    MemorySlot slot;
    saveGame(game, slot);
    return *slot.bytes();
}

// The names come back in file order as readRegExport gives them, so comparing with kWriteOrder
// catches an injected, lost or reordered value at once.
QStringList valueNames(const QByteArray& file) {
    QStringList names;
    for (const NamedValue& v : readRegExport(file, kKeyName))
        names.append(v.name);
    return names;
}

// The file with the line of one value replaced (or dropped when line is empty).
QByteArray withLine(QByteArray file, const char* value, const QByteArray& line) {
    // The needle is the quoted name with its '=', e.g. "Age"=, so "Read5" cannot match "Read" and
    // a value only matches by its own name.
    const QByteArray start = QByteArray("\"") + value + "\"=";
    // A leading "\n" in the search ties the match to a line start, not to text inside another
    // value; when nothing matches, indexOf gives -1 and at becomes 0, which the next check flags.
    const qsizetype at = file.indexOf("\n" + start) + 1;
    EXPECT_GT(at, 0) << value;
    // end lies just past this line's own '\n', so the replaced span includes the old line break
    // and the new line gets "\r\n".
    const qsizetype end = file.indexOf('\n', at) + 1;
    // An empty line removes the whole line with its break, leaving no blank line behind.
    return file.replace(at, end - at, line.isEmpty() ? QByteArray() : line + "\r\n");
}

// 4 MiB is 4194304 bytes, the largest file a load accepts; the "exactly 4 MiB" and "over 4 MiB"
// cases sit on either side of it.
constexpr qsizetype kMaxSlot = 4 * 1024 * 1024;

// The file grown to `size` bytes with comment lines after it.
QByteArray padded(QByteArray file, qsizetype size) {
    // Each pass adds ';', up to 1000 dashes and '\n', so a pass with room of 1002 or less lands
    // exactly on size, e.g. room 5 gives ";---\n". Under 3 bytes no such line fits, so bare line
    // breaks fill the rest.
    while (file.size() < size) {
        const qsizetype room = size - file.size();
        file += room < 3 ? QByteArray(room, '\n')
                         : ';' + QByteArray(std::min<qsizetype>(room - 2, 1000), '-') + '\n';
    }
    return file;
}

// Returns the StoreError text, or an empty string when the load succeeds, so one EXPECT_EQ checks
// either outcome; any other exception escapes to the test.
std::string loadError(SlotStorage& slot) {
    try {
        loadGame(slot);
    } catch (const StoreError& error) {
        return error.what();
    }
    return {};
}

} // namespace

// A save of a new game is the readable export the player can edit, values in table order.
TEST(GameSlot, SavesANewGameAsThisExport) {
    // Header, blank line and key line, then one line per value in kWriteOrder with CRLF ends: Name
    // as quoted text, every other value as a dword of eight lowercase hex digits, e.g. Weight
    // 0000000a is 10.
    const QByteArray expected = "Windows Registry Editor Version 5.00\r\n"
                                "\r\n"
                                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Zorbik\\Save]\r\n"
                                "\"Name\"=\"Программист\"\r\n"
                                "\"Weight\"=dword:0000000a\r\n"
                                "\"Hungry\"=dword:00000032\r\n"
                                "\"Know\"=dword:00000000\r\n"
                                "\"Health\"=dword:0000005a\r\n"
                                "\"Len\"=dword:0000001e\r\n"
                                "\"Nastr\"=dword:00000032\r\n"
                                "\"Kind\"=dword:00000064\r\n"
                                "\"Age\"=dword:00000000\r\n"
                                "\"Read5\"=dword:00000000\r\n"
                                "\"N20\"=dword:00000000\r\n"
                                "\"N19\"=dword:00000000\r\n"
                                "\"Windows1\"=dword:00000000\r\n"
                                "\"Dos1\"=dword:00000001\r\n"
                                "\"N17\"=dword:00000000\r\n"
                                "\"N16\"=dword:00000000\r\n"
                                "\"N15\"=dword:00000001\r\n"
                                "\"N13\"=dword:00000001\r\n"
                                "\"N21\"=dword:00000001\r\n"
                                "\"N22\"=dword:00000001\r\n"
                                "\"N23\"=dword:00000001\r\n"
                                "\"C1\"=dword:00000001\r\n"
                                "\"Basic1\"=dword:00000001\r\n"
                                "\"Delphi1\"=dword:00000001\r\n"
                                "\"Assembler1\"=dword:00000001\r\n"
                                "\"Internet1\"=dword:00000001\r\n"
                                "\"Read\"=dword:00000000\r\n"
                                "\"Write\"=dword:00000000\r\n"
                                "\"Dos\"=dword:00000000\r\n"
                                "\"Windows0\"=dword:00000000\r\n"
                                "\"Cpp\"=dword:00000000\r\n"
                                "\"Basic\"=dword:00000000\r\n"
                                "\"Assembler0\"=dword:00000000\r\n"
                                "\"Delphi\"=dword:00000000\r\n"
                                "\"Password\"=dword:00000000\r\n"
                                "\"Net\"=dword:00000000\r\n"
                                "\"Bank\"=dword:00000000\r\n"
                                "\"Internet0\"=dword:00000000\r\n";
    // The comparison is byte for byte, so any change to digit case, spacing or line ends fails it.
    EXPECT_EQ(savedBytes(newGame()), expected);
}

// Saving twice keeps one slot holding the latest game.
TEST(GameSlot, SavingAgainOverwritesTheSlot) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Save.reg");
    const SavedGame first = distinctGame(1);
    const SavedGame second = distinctGame(2);
    // Both saves go to one path; the second must replace the first's content rather than add to
    // it.
    saveGame(first, path);
    saveGame(second, path);
    EXPECT_EQ(loadGame(path), second);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each value appears once, in write order, so nothing from the first save remains alongside
    // the second.
    EXPECT_EQ(valueNames(file.readAll()), kWriteOrder);
}

// Damaged and hand-edited files: what each loads as, or the message it gives.
TEST(GameSlot, HandEditedAndDamagedFiles) {
    const SavedGame saved = distinctGame(3);
    const QByteArray base = savedBytes(saved);
    // A FF FE byte order mark followed by the same text in UTF-16LE; that case expects the very
    // game the UTF-8 bytes give.
    QByteArray utf16 = "\xFF\xFE";
    utf16 += QStringEncoder(QStringEncoder::Utf16LE).encode(QString::fromUtf8(base));
    // Only the case of value names changes, so a load that still gives the saved game shows name
    // lookup ignores case.
    QByteArray mixedCase = base;
    mixedCase.replace("\"Age\"", "\"aGE\"")
        .replace("\"Name\"", "\"NAME\"")
        .replace("\"Read5\"", "\"rEAD5\"");

    // One row of the table: a file, the message its load must give, and how the loaded game
    // differs from the saved one.
    struct Case {
        const char* what;
        QByteArray file;
        std::string error;                    // empty: it loads
        std::function<void(SavedGame&)> edit; // what the load gives, from the saved game
    };
    // For rows whose file must load exactly as the saved game.
    const auto same = [](SavedGame&) {};
    const std::vector<Case> cases = {
        {"missing Age", withLine(base, "Age", {}), "Failed to get data for 'Age'", {}},
        {"Age as four characters",
         withLine(base, "Age", "\"Age\"=\"abcd\""),
         "Failed to get data for 'Age'",
         {}},
        {"Age as one character",
         withLine(base, "Age", "\"Age\"=\"5\""),
         "Invalid data type for 'Age'",
         {}},
        {"Age as binary",
         withLine(base, "Age", "\"Age\"=hex:05,00,00,00"),
         "Invalid data type for 'Age'",
         {}},
        {"Age as a qword",
         withLine(base, "Age", "\"Age\"=hex(b):05,00,00,00,00,00,00,00"),
         "Failed to get data for 'Age'",
         {}},
        {"Name as a dword",
         withLine(base, "Name", "\"Name\"=dword:00000001"),
         "Invalid data type for 'Name'",
         {}},
        {"Name as a multi-string",
         withLine(base, "Name", "\"Name\"=hex(7):41,00,00,00,00,00"),
         "Invalid data type for 'Name'",
         {}},
        {"a bad flag late in the read order",
         withLine(base, "Dos", "\"Dos\"=\"yes\""),
         "Invalid data type for 'dos'",
         {}},
        {"a bad Write",
         withLine(base, "Write", "\"Write\"=\"no\""),
         "Invalid data type for 'write'",
         {}},
        // Of several bad values the one read first is named: the read order is not the
        // write order.
        {"Weight and Age bad",
         withLine(withLine(base, "Weight", "\"Weight\"=\"x\""), "Age", "\"Age\"=\"x\""),
         "Invalid data type for 'Age'",
         {}},
        {"C1 and Basic1 bad",
         withLine(withLine(base, "C1", "\"C1\"=\"x\""), "Basic1", "\"Basic1\"=\"x\""),
         "Invalid data type for 'Basic1'",
         {}},
        {"Read5 and Dos bad, Name too",
         withLine(withLine(withLine(base, "Dos", "\"Dos\"=\"x\""), "Read5", "\"Read5\"=\"x\""),
                  "Name", "\"Name\"=dword:00000001"),
         "Invalid data type for 'Name'",
         {}},
        {"Name as an expandable string",
         withLine(base, "Name", "\"Name\"=hex(2):1f,04,41,04,38,04,00,00"),
         {},
         [](SavedGame& s) { s.name = "Пси"; }},
        {"empty Name",
         withLine(base, "Name", "\"Name\"=\"\""),
         {},
         [](SavedGame& s) { s.name = ""; }},
        {"no Name at all", withLine(base, "Name", {}), {}, [](SavedGame& s) { s.name = ""; }},
        {"stats out of range are clamped",
         withLine(withLine(base, "Kind", "\"Kind\"=dword:000000fa"), "Nastr",
                  "\"Nastr\"=dword:ffffffff"),
         {},
         [](SavedGame& s) {
             // Kind was written as fa, 250, and loads as 100; Nastr was ffffffff and loads as 0,
             // the low end, so that dword is taken as -1, not as a large number that would clamp
             // to the top like Kind.
             s.stats[index(StatId::kind)] = 100;
             s.stats[index(StatId::nastr)] = 0;
         }},
        {"a dword written as hex(4)",
         withLine(base, "Age", "\"Age\"=hex(4):07"),
         {},
         [](SavedGame& s) { s.stats[index(StatId::age)] = 7; }},
        {"any non-zero flag is true",
         withLine(base, "N20", "\"N20\"=dword:80000000"),
         {},
         [](SavedGame& s) { s.item(ItemId::N20) = true; }},
        {"mixed-case names", mixedCase, {}, same},
        {"other keys and comments",
         base + "\r\n; more\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n\"Age\"=\"x\"\r\n",
         {},
         same},
        {"LF line ends", QByteArray(base).replace("\r\n", "\n"), {}, same},
        {"a UTF-16LE export", utf16, {}, same},
        {"a truncated file",
         base.left(base.indexOf("\"Kind\"") + 10),
         "The saved game 'memory' is damaged (line 11: the file ends inside a value)",
         {}},
        {"a file cut inside its last dword",
         base.chopped(3),
         "The saved game 'memory' is damaged (line 41: the file ends inside a value)",
         {}},
        {"the last line break dropped", base.chopped(2), {}, same},
        {"a short dword with its line break",
         withLine(base, "Age", "\"Age\"=dword:7"),
         {},
         [](SavedGame& s) { s.stats[index(StatId::age)] = 7; }},
        {"exactly 4 MiB", padded(base, kMaxSlot), {}, same},
        {"over 4 MiB",
         padded(base, kMaxSlot + 1),
         "The saved game 'memory' is too large to read (4.1 MiB, over the 4 MiB limit)",
         {}},
        {"a file cut inside a string",
         base.left(base.indexOf("\"Name\"") + 12),
         "The saved game 'memory' is damaged (line 4: a quoted text without its closing quote)",
         {}},
        {"binary garbage",
         QByteArray("\x7F"
                    "ELF\x02\x01\x01\0\0\0\xff\xfe\x80",
                    13),
         "The saved game 'memory' is damaged (not a registry export: not UTF-8 text)",
         {}},
        {"a text that is no export",
         "Hello\nworld\n",
         "The saved game 'memory' is damaged (line 1: not a registry export)",
         {}},
        {"an empty file",
         "",
         "The saved game 'memory' is damaged (line 1: not a registry export)",
         {}},
        {"only the header",
         "Windows Registry Editor Version 5.00\r\n",
         "Failed to get data for 'Age'",
         {}},
    };
    // Rows run in table order, each against its own slot, so one row's result cannot affect the
    // next.
    for (const Case& c : cases) {
        // Tags any failure below with the row's description.
        SCOPED_TRACE(c.what);
        MemorySlot slot(c.file);
        EXPECT_EQ(loadError(slot), c.error);
        // edit is set only on rows expected to load, and is called only for them; an empty
        // std::function would throw if called.
        if (c.error.empty()) {
            SavedGame expected = saved;
            // The expected game is the saved one with the row's changes applied; every other value
            // must load unchanged.
            c.edit(expected);
            EXPECT_EQ(loadGame(slot), expected);
        }
    }
}

// Exports made by registry editors load: version 5 in UTF-16LE, REGEDIT4 in Windows-1251.
TEST(GameSlot, LoadsRegistryEditorExports) {
    // Two exports of the same game made by registry editors, one UTF-16LE version 5 and one
    // REGEDIT4 in Windows-1251, read from test data.
    for (const char* file : {"regedit5-utf16.reg", "regedit4-cp1251.reg"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = testData(file);
        // An empty read means the fixture file is absent, and the remaining checks would only
        // mislead.
        ASSERT_FALSE(bytes.isEmpty()) << "fixture missing";
        MemorySlot slot(bytes);
        VirtualClock clock;
        // A timer with Timer5's period, started with false, is what applySavedGame gets to switch.
        VirtualTimer& timer5 = clock.makeTimer(info(GameTimerId::Timer5).period, false);
        PetState state;
        applySavedGame(loadGame(slot), state, timer5);
        // file[7] is the character right after "regedit", '5' or '4', which picks the name each
        // fixture holds.
        EXPECT_EQ(state.name(), std::string(file[7] == '5' ? "Зорбик \"Второй\"" : "Васька"));
        // The fixtures hold Ves 0x21 (33) and Age 0x2e (46).
        EXPECT_EQ(state.get(StatId::ves), 0x21);
        EXPECT_EQ(state.get(StatId::age), 0x2e);
        // The loaded save must leave Timer5 enabled, so applying a save sets the timer as well as
        // the state.
        EXPECT_TRUE(timer5.isEnabled());
        EXPECT_FALSE(state.isEnabled(ItemId::N13));
        EXPECT_FALSE(state.isEnabled(ItemId::N30));
        EXPECT_TRUE(state.isEnabled(ItemId::Delphi1));
        EXPECT_TRUE(state.lessonDone(LessonId::N16));
        EXPECT_FALSE(state.lessonDone(LessonId::Internet1));
    }
}

// A load names the first value that is missing in the order it reads, even with most
// values good (the main window then applies nothing).
TEST(GameSlot, FailedLoadNamesTheFirstBadValue) {
    // Only Internet0, the last value written, is dropped; every other value is good.
    const QByteArray broken = withLine(savedBytes(distinctGame(4)), "Internet0", {});
    MemorySlot slot(broken);
    // The error names Internet0, the only value missing, so the load checks every value before it
    // applies any.
    EXPECT_EQ(loadError(slot), "Failed to get data for 'Internet0'");
    // A slot that holds nothing reports the missing Age, while a slot holding an empty byte array
    // is "not a registry export", as the table above shows.
    MemorySlot empty;
    EXPECT_EQ(loadError(empty), "Failed to get data for 'Age'");
}

// Pet names that try to break the file come back exactly and add no value.
TEST(GameSlot, HostileNamesRoundTrip) {
    // A name of 100000 ASCII bytes, and one of 100000 characters that are two bytes each in UTF-8
    // apart from one '\n' in the middle.
    const std::string longName(100000, 'x');
    std::string longCyrillic;
    for (int i = 0; i < 100000; ++i)
        longCyrillic += i == 50000 ? "\n" : "Я";
    // Names carrying quotes, backslashes, line breaks followed by value or key lines, comment and
    // default-value markers, embedded NULs, Unicode separators, byte order marks, characters
    // outside the BMP, and text shaped like a typed value.
    const std::vector<std::string> names = {
        "",
        "\"",
        "\\",
        "\\\"",
        "x\\",
        "\"\r\n\"Age\"=dword:00000064",
        "\"\n\"Age\"=dword:00000064\n\"",
        "a\nb",
        "a\rb",
        "]\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Evil]\r\n\"Age\"=\"abcd\"",
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon\\Zorbik\\Save]",
        "; comment",
        "@=\"x\"",
        "tab\there",
        std::string("zero\0inside", 11),
        std::string("\0", 1),
        "line\u2028sep\u2029para\u0085next",
        "\u202eRTL \u200d joiner \ufeff bom",
        "\ufeffbom first",
        "\ufeff",
        "😀 Zorbik 𝒵 \U0010FFFF",
        "hex(1):41,00",
        "Программист",
        longName,
        longCyrillic,
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.substr(0, 60));
        // Only the name differs from a new game, so any other change in the loaded game comes from
        // the name's encoding.
        SavedGame game = newGame();
        game.name = name;
        MemorySlot slot;
        saveGame(game, slot);
        // The value list stays exactly kWriteOrder, so no name injects or hides a value.
        EXPECT_EQ(valueNames(*slot.bytes()), kWriteOrder);
        const QByteArray& file = *slot.bytes();
        // The only line starting with '[' is the game's key line; a name that opened a new key
        // would add one.
        EXPECT_EQ(file.count("\n["), 1) << "a key line was injected";
        const SavedGame loaded = loadGame(slot);
        EXPECT_EQ(loaded.name, name);
        EXPECT_EQ(loaded, game);
    }
}

// A slot whose folder cannot be made is reported, for saving and for loading alike.
TEST(GameSlot, SlotThatCannotBeMadeIsReported) {
    QTemporaryDir dir;
    // A plain file named blocker stands where a folder must be made, so the folder blocker/... can
    // never be created.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath("blocker/Zorbik/Save.reg");
    const std::string message =
        ("Cannot create the saved game '" + path + "' (cannot create the folder '" +
         dir.filePath("blocker/Zorbik") + "')")
            .toStdString();
    // Saving and loading must both fail with the same message, naming the file and the folder that
    // could not be made.
    try {
        saveGame(newGame(), path);
        ADD_FAILURE() << "saved into a file";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.what(), message);
    }
    try {
        // A load tries to make the folder as well, which is why it fails with the same message as
        // the save.
        loadGame(path);
        ADD_FAILURE() << "loaded";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.what(), message);
    }

    // A folder where the file should be is no slot to load (a save moves it aside, as the
    // file-slot tests show).
    ASSERT_TRUE(QDir(dir.path()).mkpath("Taken/Save.reg"));
    // The path exists but names a folder, which a load refuses with a StoreError.
    EXPECT_THROW(loadGame(dir.filePath("Taken/Save.reg")), StoreError);
}

// The slot lies in the player's data folder, and nowhere else: without one, save and load
// say so and write nothing.
TEST(GameSlot, SlotOnlyInThePlayersDataFolder) {
    // The organization and application names are the two folders that appear under the data folder
    // in every expected slot path.
    QCoreApplication::setOrganizationName("Quillon");
    QCoreApplication::setApplicationName("Zorbik");
    const struct {
        const char* dataHome;
        const char* home;
        const char* slot;
    } cases[] = {
        {"/data", "/home/p", "/data/Quillon/Zorbik/Save.reg"},
        {"", "/home/p", "/home/p/.local/share/Quillon/Zorbik/Save.reg"},
        {"data", "/home/p", "/home/p/.local/share/Quillon/Zorbik/Save.reg"}, // relative: ignored
        {"/data/", "", "/data/Quillon/Zorbik/Save.reg"},
        {"", "/", "/.local/share/Quillon/Zorbik/Save.reg"},
        {"", "", ""},
        {"data", "", ""},
        {"", "home/p", ""},
    };
    // An absolute XDG_DATA_HOME wins, with a trailing slash dropped; otherwise HOME plus
    // .local/share is used, giving /.local/share for a HOME of "/". When neither names an absolute
    // folder, the path is empty.
    for (const auto& c : cases)
        EXPECT_EQ(slotPathIn(c.dataHome, c.home).toStdString(), c.slot)
            << c.dataHome << " " << c.home;

    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // The test runs in an empty temporary folder, so a save or load with an empty path that wrote
    // relative to the current folder would show in the check below.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Both directions get the empty path and must fail with the same message and reason.
    for (const bool saving : {true, false}) {
        try {
            if (saving)
                saveGame(newGame(), QString());
            else
                loadGame(QString());
            ADD_FAILURE() << "no error";
        } catch (const StoreError& error) {
            EXPECT_STREQ(error.what(), "There is no folder for the saved game");
            EXPECT_EQ(error.reason(), "Neither XDG_DATA_HOME nor HOME names an absolute folder");
        }
    }
    // Nothing at all, hidden entries included, may have been created.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // Restores the working folder so later tests run where they started.
    QDir::setCurrent(before);
}

// A save the next load would refuse as too large is not written: the old save stays.
TEST(GameSlot, SaveTooLargeToReadBackIsRefused) {
    SavedGame huge = newGame();
    MemorySlot slot;
    // A save that fits, whose bytes must survive the refused save below.
    saveGame(distinctGame(3), slot);
    const QByteArray before = *slot.bytes();
    // Loads from a quoted line, but a line break makes it hex(1), over six bytes a character.
    huge.name = std::string(350000, 'x') + '\n' + std::string(350000, 'y');
    try {
        // 700001 characters at over six bytes each come to more than 4.2 million bytes, past
        // 4194304, so the save is refused before anything is written.
        saveGame(huge, slot);
        ADD_FAILURE() << "saved";
    } catch (const StoreError& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'Name'");
        EXPECT_EQ(error.reason().toStdString(),
                  "The save would be 4.3 MiB, over the 4 MiB limit: 'Name' takes "
                  "4.3 MiB of it and the rest of the file 977 bytes. A shorter "
                  "'Name' would fit.");
    }
    // The refused save left the earlier bytes untouched.
    EXPECT_EQ(*slot.bytes(), before);
    // Just under the limit it is written and comes back.
    huge.name = std::string(600000, 'x') + '\n';
    saveGame(huge, slot);
    // Over 3.5 million bytes shows the name was written in the six-bytes-a-character form, not as
    // a quoted line.
    EXPECT_GT(slot.bytes()->size(), 3500 * 1000);
    EXPECT_EQ(loadGame(slot).name, huge.name);
}

// The slot's folder is made when missing, and loading with nothing saved creates no file.
TEST(GameSlot, MakesTheFolderAndLoadsNothingFromIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a/b/c/Save.reg");
    // There is no file to load, so the load fails, but it still makes the missing folders a/b/c.
    EXPECT_THROW(loadGame(path), StoreError);
    EXPECT_TRUE(QDir(dir.filePath("a/b/c")).exists());
    // The failed load created no file in that folder.
    EXPECT_FALSE(QFile::exists(path));
    saveGame(newGame(), path);
    EXPECT_TRUE(QFile::exists(path));
}

// A save keeps every other key of the file, byte for byte when the file is UTF-8, in its
// order, and puts its own where an import of the file leaves the saved game.
TEST(GameSlot, SavingKeepsOtherKeys) {
    const SavedGame old = distinctGame(10);
    const SavedGame next = distinctGame(11);
    // The key line and values of a save, as the game writes them.
    const auto ours = [&](const SavedGame& game) {
        const QByteArray bytes = savedBytes(game);
        return bytes.mid(bytes.indexOf('['));
    };
    const QByteArray v5 = "Windows Registry Editor Version 5.00\r\n";
    const QByteArray mine = "[HKEY_CURRENT_USER\\Software\\Mine]\r\n\"Note\"=\"моё\"\r\n"
                            "\"N\"=dword:7\r\n";
    const QByteArray mineLf =
        "[HKEY_CURRENT_USER\\Software\\Mine]\n; as typed\n\"N\" = dword:7\n\n";
    const QByteArray oldOurs = ours(old);
    // The offset of Age within the values, where one case splits the game's values into two
    // blocks.
    const qsizetype age = oldOurs.indexOf("\"Age\"");
    // The key line with its '\n', repeated to open the second block.
    const QByteArray ourKeyLine = oldOurs.left(oldOurs.indexOf('\n') + 1);
    QByteArray utf16 = "\xFF\xFE";
    utf16 += QStringEncoder(QStringEncoder::Utf16LE)
                 .encode(QString::fromUtf8(v5 + "\r\n" + oldOurs + "\r\n" + mine));
    const QByteArray regedit4 =
        QStringEncoder("windows-1251")
            .encode(
                QString::fromUtf8("REGEDIT4\r\n\r\n" + oldOurs +
                                  "\r\n[HKEY_CURRENT_USER\\Software\\Mine]\r\n\"Note\"=\"моё\"\r\n"
                                  "\"Path\"=hex(2):cf,f1,e8,00\r\n\"N\"=dword:00000007\r\n"));

    struct Case {
        const char* what;
        QByteArray file;
        QByteArray saved;
    };
    // A key before or after the game's stays in place, byte for byte. A second block of the game's
    // values is removed and the first rewritten where it stood. A deletion of a parent key is
    // moved ahead of the game's values so an import keeps them. Without a key of its own the game
    // appends one, adding the missing final line break first. UTF-16LE and REGEDIT4 files come
    // back as UTF-8 version 5 text, the hex(2) bytes re-encoded.
    const std::vector<Case> cases = {
        {"a key after ours", v5 + "\r\n" + oldOurs + "\r\n" + mine,
         v5 + "\r\n" + ours(next) + "\r\n" + mine},
        {"a key before ours, LF and comments", v5 + "; my notes\r\n\r\n" + mineLf + oldOurs,
         v5 + "; my notes\r\n\r\n" + mineLf + ours(next)},
        {"ours in two parts around another",
         v5 + "\r\n" + oldOurs.left(age) + "\r\n" + mine + "\r\n" + ourKeyLine + oldOurs.mid(age),
         v5 + "\r\n" + ours(next) + "\r\n" + mine + "\r\n"},
        {"a deletion of a key above ours, after it",
         v5 + "\r\n" + oldOurs + "\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon]\r\n",
         v5 + "\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon]\r\n" + ours(next)},
        {"no key of ours and no last line break", v5 + "\r\n" + mine + "\"M\"=dword:00000008",
         v5 + "\r\n" + mine + "\"M\"=dword:00000008\r\n" + ours(next)},
        {"a UTF-16LE export", utf16, v5 + "\r\n" + ours(next) + "\r\n" + mine},
        {"a REGEDIT4 export in Windows-1251", regedit4,
         v5 + "\r\n" + ours(next) +
             "\r\n[HKEY_CURRENT_USER\\Software\\Mine]\r\n\"Note\"=\"моё\"\r\n"
             "\"Path\"=hex(2):1f,04,41,04,38,04,00,00\r\n\"N\"=dword:00000007\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySlot slot(c.file);
        saveGame(next, slot);
        EXPECT_EQ(slot.bytes()->toStdString(), c.saved.toStdString());
        // The stats read back are those of the game just saved.
        EXPECT_EQ(loadGame(slot).stats, next.stats);
        // Saving again changes nothing more.
        saveGame(next, slot);
        EXPECT_EQ(*slot.bytes(), c.saved);
    }
}

// A hand-grown slot of 40 000 more values (about 1.5 MB) loads the game, and a save keeps
// them all in their order with the game's own after them.
TEST(GameSlot, HandGrownSlotKeepsItsValues) {
    const SavedGame old = distinctGame(12);
    const SavedGame next = distinctGame(13);
    const QByteArray base = savedBytes(old);
    const qsizetype firstValue = base.indexOf("\"Name\"");
    QByteArray extra, later;
    QStringList names;
    // Even-numbered extras go in extra, odd ones in later; each line is about 40 bytes, so 40000
    // of them come to about 1.5 MB.
    for (int i = 0; i < 40000; ++i) {
        const QByteArray name = "Extra" + QByteArray::number(i);
        names.append(QString::fromLatin1(name));
        (i % 2 ? later : extra) += '"' + name + "\"=\"a value the player added\"\r\n";
    }
    // Half ahead of the game's values, half after them.
    QStringList order;
    // The expected order is every even extra, then every odd one, then the game's values.
    for (int i = 0; i < 40000; i += 2)
        order.append(names[i]);
    for (int i = 1; i < 40000; i += 2)
        order.append(names[i]);
    // extra is spliced in before Name, inside the game's key, and later is added after the game's
    // values.
    MemorySlot slot(base.left(firstValue) + extra + base.mid(firstValue) + later);

    const SavedGame loaded = loadGame(slot);
    EXPECT_EQ(loaded.stats, old.stats);
    EXPECT_EQ(loaded.name, old.name);

    saveGame(next, slot);
    // The save keeps all 40000 extras in order and writes the game's values after them.
    EXPECT_EQ(valueNames(*slot.bytes()), order + kWriteOrder);
    EXPECT_EQ(loadGame(slot).name, next.name);
}

// Files of about 512 KiB shaped to make a reader go back over what it read load and save
// whole. How long they take is for the benchmark (save_bench's big and REGEDIT4 slots).
TEST(GameSlot, FilesShapedToMakeAReaderGoBackLoadAndSave) {
    SavedGame game = distinctGame(21);
    game.name = "Zorbik";
    // Everything after the header's first line, so each case can start with its own header.
    const QByteArray ours =
        savedBytes(game).mid(QByteArray("Windows Registry Editor Version 5.00").size());
    const auto repeat = [](const QByteArray& piece) {
        // Integer division repeats the piece just enough to stay at or under 512 KiB.
        return piece.repeated(512 * 1024 / piece.size());
    };
    const QByteArray v5 = "Windows Registry Editor Version 5.00" + ours;
    const QByteArray otherKey = "\r\n[HKEY_CURRENT_USER\\X]\r\n";
    // Hex lines ending in a backslash continue onto the next line; the closing "zz" is no valid
    // hex, so the whole run ends badly.
    const QByteArray continued = repeat("\"a\"=hex:01,\\\r\n") + "zz";
    const QByteArray utf16 =
        QByteArray("\xFF\xFE") + toUtf16Le(QString::fromUtf8(v5 + otherKey + continued));
    const struct {
        const char* shape;
        QByteArray file;
    } cases[] = {
        {"REGEDIT4, continued hex lines to a bad last one",
         "REGEDIT4" + ours + otherKey + continued},
        {"version 5, the same", v5 + otherKey + continued},
        {"UTF-16, the same", utf16},
        {"REGEDIT4, continued hex before blank lines",
         "REGEDIT4" + ours + otherKey + repeat("\"a\"=hex:01,\\\r\n" + QByteArray(200, '\n'))},
        {"REGEDIT4, a key a line",
         "REGEDIT4" + ours + repeat("[HKEY_CURRENT_USER\\K]\r\n\"t\"=hex(1):41,00\r\n")},
        {"our key deleted and made again",
         v5 + repeat("[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillon]\r\n" + ours.mid(4))},
        {"REGEDIT4, one text of half a megabyte",
         "REGEDIT4" + ours + otherKey + "\"t\"=hex(1):" + repeat("41,") + "00\r\n"},
        {"our value written in many cases", v5 + repeat("\"AgE\"=-\r\n\"aGe\"=dword:00000005\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        MemorySlot slot(c.file);
        // Each shape must load before it is saved over, despite its bad or repeated lines.
        EXPECT_EQ(loadError(slot), "");
        EXPECT_NO_THROW(saveGame(game, slot));
        EXPECT_EQ(loadError(slot), "");
        // After the save, Age comes back as the game's value whatever the file held before.
        EXPECT_EQ(loadGame(slot).stats[index(StatId::age)], game.stats[index(StatId::age)]);
    }
}
