// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// What the command line asks for, and which display platform the environment gets.
#include "startup/CommandLine.h"
#include "startup/Platform.h"

#include <QtTest>

using zorbik::cli::Request;
using zorbik::platform::Environment;

// Registers Request as a metatype so that parse_data can give it a QTest column and QFETCH can
// read it back.
Q_DECLARE_METATYPE(zorbik::cli::Request)

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::addColumn<bool>("platformGiven");
        QTest::addColumn<QString>("error");
        // Prepends the program name "zorbik" to each row's arguments, so parse always sees a full
        // argument list with the program name first. The defaults mean a row expects no -platform
        // and no error.
        const auto row = [](const char* name, QStringList arguments, Request request,
                            bool platformGiven = false, QString error = {}) {
            arguments.prepend(QStringLiteral("zorbik"));
            QTest::newRow(name) << arguments << request << platformGiven << error;
        };
        row("nothing", {}, Request::Play);
        row("--help", {"--help"}, Request::Help);
        row("-h", {"-h"}, Request::Help);
        row("--version", {"--version"}, Request::Version);
        row("-v", {"-v"}, Request::Version);
        // Help is chosen even when --version comes first.
        row("help wins", {"--version", "--help"}, Request::Help);
        // Qt's own options are let through to QApplication.
        row("-platform", {"-platform", "offscreen"}, Request::Play, true);
        row("-platform=", {"-platform=xcb"}, Request::Play, true);
        // Qt's other options pass through and do not count as -platform. Options that take a value
        // consume it: "Fusion", "a.qss", "Zorbik" and ":0" are not taken as stray arguments.
        row("-reverse", {"-reverse"}, Request::Play);
        row("-style", {"-style", "Fusion", "-stylesheet", "a.qss"}, Request::Play);
        row("-qwindowtitle", {"-qwindowtitle", "Zorbik", "-display", ":0"}, Request::Play);
        // The error message quotes the option without its leading dashes: "--bogus" gives 'bogus'
        // and "-x" gives 'x'.
        row("unknown", {"--bogus"}, Request::Error, false, "Unknown option 'bogus'");
        row("unknown short", {"-x"}, Request::Error, false, "Unknown option 'x'");
        // A trailing -platform with nothing after it is an error, not a platform.
        row("value missing", {"-platform"}, Request::Error, false,
            "Missing value after '-platform'");
        // Any argument that is not an option is rejected, including a file name.
        row("an argument", {"Save.reg"}, Request::Error, false,
            "unexpected argument 'Save.reg'; the game takes no files");
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        QFETCH(bool, platformGiven);
        QFETCH(QString, error);
        // Compares all three results for every row, so a success row also proves that error is
        // empty.
        const zorbik::cli::CommandLine parsed = zorbik::cli::parse(arguments);
        QCOMPARE(parsed.request, request);
        QCOMPARE(parsed.platformGiven, platformGiven);
        QCOMPARE(parsed.error, error);
    }

    void versionIsTheProductVersion() {
        // The usage text is checked by pieces: the program's prefix, its own --version, and no Qt
        // option such as platformpluginpath.
        QCOMPARE(zorbik::cli::versionLine(), QStringLiteral("Zorbik 1.2"));
        const QString usage = zorbik::cli::usage();
        QVERIFY(usage.startsWith(QStringLiteral("Usage: zorbik")));
        QVERIFY(usage.contains(QStringLiteral("--version")));
        QVERIFY(!usage.contains(QStringLiteral("platformpluginpath"))); // Qt's stay Qt's
    }

    // Each row gives QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY as read from the environment,
    // plus whether -platform was on the command line. An empty chosen value means the game chooses
    // nothing and leaves the platform to Qt.
    void platform_data() {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<bool>("onCommandLine");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<bool>("missing");
        QTest::newRow("X alone") << QByteArray() << QByteArray(":0") << QByteArray() << false
                                 << QByteArray("xcb") << false;
        // A Wayland session with XWayland: X, and Wayland should X not answer.
        QTest::newRow("XWayland") << QByteArray() << QByteArray(":1") << QByteArray("wayland-0")
                                  << false << QByteArray("xcb;wayland") << false;
        // With only WAYLAND_DISPLAY set, Wayland is chosen alone, with no X fallback.
        QTest::newRow("Wayland alone") << QByteArray() << QByteArray() << QByteArray("wayland-0")
                                       << false << QByteArray("wayland") << false;
        // A QT_QPA_PLATFORM the player set is left as it is, even when both displays exist.
        QTest::newRow("player's QT_QPA_PLATFORM")
            << QByteArray("wayland") << QByteArray(":1") << QByteArray("wayland-0") << false
            << QByteArray() << false;
        // -platform on the command line also stops the game from choosing.
        QTest::newRow("player's -platform")
            << QByteArray() << QByteArray(":1") << QByteArray("wayland-0") << true << QByteArray()
            << false;
        // When -platform was given, no missing-display message is produced even though no display
        // variable is set.
        QTest::newRow("-platform without display")
            << QByteArray() << QByteArray() << QByteArray() << true << QByteArray() << false;
        // Only here, with nothing set and no -platform, is missing filled.
        QTest::newRow("no display")
            << QByteArray() << QByteArray() << QByteArray() << false << QByteArray() << true;
    }
    void platform() {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(bool, onCommandLine);
        QFETCH(QByteArray, chosen);
        QFETCH(bool, missing);
        // The fourth Environment field, the -platform value, is left empty because choose receives
        // only whether -platform was given.
        const auto choice = zorbik::platform::choose({qpa, display, wayland, {}}, onCommandLine);
        QCOMPARE(choice.platform, chosen);
        QCOMPARE(choice.missing.has_value(), missing);
        if (missing) {
            // The missing-display message names both variables the player could set.
            QVERIFY(choice.missing->contains(QStringLiteral("DISPLAY")));
            QVERIFY(choice.missing->contains(QStringLiteral("WAYLAND_DISPLAY")));
        }
    }

    void cannotOpenNamesTheDisplayAndTheCause() {
        const Environment environment{"xcb;wayland", ":5", "wayland-1", {}};
        // The cause's trailing newline is dropped. The parentheses list DISPLAY, WAYLAND_DISPLAY
        // and QT_QPA_PLATFORM in that order.
        QCOMPARE(zorbik::platform::cannotOpen(environment,
                                              QStringLiteral("could not connect to display :5\n")),
                 QStringLiteral("zorbik: cannot open the display (DISPLAY=:5, "
                                "WAYLAND_DISPLAY=wayland-1, QT_QPA_PLATFORM=xcb;wayland): could "
                                "not connect to display :5"));
        // With an empty cause, the message ends by quoting the platform Qt was given.
        QVERIFY(zorbik::platform::cannotOpen(environment, {})
                    .endsWith(QStringLiteral("no display answered on Qt's platform "
                                             "\"xcb;wayland\"")));
    }

    // What the player set, as set: "-platform" by that name, and no QT_QPA_PLATFORM the
    // game chose itself; the platform tried is the one Qt was given.
    void cannotOpenNamesWhatThePlayerSet_data() {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        // argument is the value given after -platform; empty when there was none.
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QString>("line");
        QTest::newRow("-platform wayland, no display")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("wayland")
            << "zorbik: cannot open the display (-platform wayland): no display answered on "
               "Qt's platform \"wayland\"";
        // The message tries "xcb" but does not list QT_QPA_PLATFORM, because here the game chose
        // that platform, not the player.
        QTest::newRow("a dead DISPLAY, the game's own choice of X")
            << QByteArray() << QByteArray(":7") << QByteArray() << QByteArray()
            << "zorbik: cannot open the display (DISPLAY=:7): no display answered on Qt's "
               "platform \"xcb\"";
        // The player's QT_QPA_PLATFORM=xcb is not listed; the -platform value is both named and
        // reported as the platform tried.
        QTest::newRow("-platform over the player's QT_QPA_PLATFORM")
            << QByteArray("xcb") << QByteArray(":7") << QByteArray() << QByteArray("offscreen")
            << "zorbik: cannot open the display (DISPLAY=:7, -platform offscreen): no display "
               "answered on Qt's platform \"offscreen\"";
    }
    void cannotOpenNamesWhatThePlayerSet() {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, argument);
        QFETCH(QString, line);
        QCOMPARE(zorbik::platform::cannotOpen({qpa, display, wayland, argument}, {}), line);
    }
};

// No QApplication is created, so these functions are tested without any display.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "test_startup_choices.moc"
