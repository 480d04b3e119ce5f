// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QString>
#include <QStringList>

namespace zorbik::cli {

// What the command line asks for. The game itself takes no options; Qt's own (-platform,
// -reverse, -style ...) are let through to QApplication, which reads them itself.
enum class Request { Play, Help, Version, Error };

struct CommandLine {
    Request request = Request::Play;
    QString error;              // for Request::Error: one line, without the program's name
    bool platformGiven = false; // -platform, which overrides the environment's display
    QString platform;           // its value
};

// Reads the arguments as the program got them, the program's own name first.
CommandLine parse(const QStringList& arguments);

// Reads main()'s arguments.
CommandLine parse(int argc, char** argv);

// Answers a request other than Play on stdout or stderr, and gives the exit status.
int answer(const CommandLine& commandLine);

// The text --help prints, and the line --version prints ("Zorbik 1.2").
QString usage();
QString versionLine();

// Exit statuses: a bad option is a usage error, as for any command-line tool.
inline constexpr int kExitUsage = 2;

} // namespace zorbik::cli
