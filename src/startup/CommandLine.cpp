// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "startup/CommandLine.h"

#include "version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

namespace zorbik::cli {

namespace {

// The options QGuiApplication and QApplication take for themselves, with whether each is
// followed by a value. They stay out of the help, as they are Qt's.
struct QtOption {
    const char* name;
    bool takesValue;
};
// Registering Qt's options keeps parse() from rejecting them as unknown. takesValue decides
// whether the following word is taken as the option's value, as in -platform xcb, rather than
// being counted as an unexpected argument.
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"reverse", false},
    {"session", true},         {"display", true},
    {"geometry", true},        {"style", true},
    {"stylesheet", true},      {"widgetcount", false},
    {"qmljsdebugger", true},   {"nograb", false},
    {"dograb", false},         {"sync", false},
};

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};

    Parser() {
        // Qt's options are words after one dash (-platform xcb), so every option is read so.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QStringLiteral(
            "Zorbik, a virtual pet who grows up to be a programmer.\n"
            "The game has no options but the two below. Qt's own options, such as\n"
            "-platform and -reverse, work as in any Qt program. Qt's -style is accepted\n"
            "and changes nothing, as the game draws its windows in a style of its own."));
        parser.addOption(help);
        parser.addOption(version);
        for (const QtOption& qt : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name));
            if (qt.takesValue)
                option.setValueName(QStringLiteral("value"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }
};

} // namespace

CommandLine parse(const QStringList& arguments) {
    Parser p;
    CommandLine result;
    // On an unknown option or a missing value, the parser's text loses its final full stop because
    // answer() adds "; see zorbik --help" after it.
    if (!p.parser.parse(arguments)) {
        result.request = Request::Error;
        result.error = p.parser.errorText();
        if (result.error.endsWith(QLatin1Char('.')))
            result.error.chop(1);
        return result;
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        result.request = Request::Error;
        result.error = QStringLiteral("unexpected argument '%1'; the game takes no files")
                           .arg(p.parser.positionalArguments().constFirst());
        return result;
    }
    // When both -h and -v are given, help wins; with neither, the request stays at the CommandLine
    // default.
    if (p.parser.isSet(p.help))
        result.request = Request::Help;
    else if (p.parser.isSet(p.version))
        result.request = Request::Version;
    // Whether -platform was given is kept on its own, apart from the value it was given.
    result.platformGiven = p.parser.isSet(QStringLiteral("platform"));
    if (result.platformGiven)
        result.platform = p.parser.value(QStringLiteral("platform"));
    return result;
}

// Each argument is decoded in the local 8-bit encoding. argv[0] is passed along too, as the parser
// takes the first word for the program's name.
CommandLine parse(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parse(arguments);
}

int answer(const CommandLine& commandLine) {
    switch (commandLine.request) {
    case Request::Help:
        std::fputs(qUtf8Printable(usage()), stdout);
        return 0;
    case Request::Version:
        std::printf("%s\n", qUtf8Printable(versionLine()));
        return 0;
    case Request::Error:
        // Errors go to stderr with kExitUsage, while help and version go to stdout with 0.
        std::fprintf(stderr, "zorbik: %s; see zorbik --help\n", qUtf8Printable(commandLine.error));
        return kExitUsage;
    // Play prints nothing and returns 0, the same as Help and Version.
    case Request::Play:
        break;
    }
    return 0;
}

QString usage() {
    // A fresh Parser registers the same options as parse(), so the help lists exactly what is
    // accepted, with Qt's options kept hidden.
    Parser p;
    return p.parser.helpText().replace(QStringLiteral("<executable_name>"),
                                       QStringLiteral("zorbik"));
}

QString versionLine() {
    // The product version is read as UTF-8 and follows the game's name after one space.
    return QStringLiteral("Zorbik ") + QString::fromUtf8(version::kProductVersion);
}

} // namespace zorbik::cli
