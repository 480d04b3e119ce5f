// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "startup/Platform.h"

#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zorbik::platform {

Environment Environment::current() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), {}};
}

std::optional<int> prepare(bool platformOnCommandLine) {
    const Choice choice = choose(Environment::current(), platformOnCommandLine);
    if (choice.missing) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(*choice.missing));
        return kExitNoDisplay;
    }
    apply(choice);
    return std::nullopt;
}

Choice choose(const Environment& environment, bool platformOnCommandLine) {
    if (platformOnCommandLine || !environment.qpaPlatform.isEmpty())
        return {};
    if (!environment.display.isEmpty()) {
        // An X server that cannot be reached in a Wayland session still leaves Wayland.
        if (!environment.waylandDisplay.isEmpty())
            return {"xcb;wayland", std::nullopt};
        return {"xcb", std::nullopt};
    }
    if (!environment.waylandDisplay.isEmpty())
        return {"wayland", std::nullopt};
    return {{},
            QStringLiteral("zorbik: no display to open: neither DISPLAY (X11) nor "
                           "WAYLAND_DISPLAY (Wayland) is set")};
}

void apply(const Choice& choice) {
    if (!choice.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", choice.platform);
    // On Wayland Qt takes a window whose frame callback is 100 ms late for hidden, and when the
    // callback comes it repaints the whole window: on a busy desktop, a needless full frame
    // after many a second's clock. Hidden is still noticed, a second after the compositor
    // stopped asking for frames, and the game then sleeps as before.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"))
        qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "1000");
}

QString cannotOpen(const Environment& environment, const QString& reason) {
    QStringList tried;
    if (!environment.display.isEmpty())
        tried << QStringLiteral("DISPLAY=") + QString::fromLocal8Bit(environment.display);
    if (!environment.waylandDisplay.isEmpty())
        tried << QStringLiteral("WAYLAND_DISPLAY=") +
                     QString::fromLocal8Bit(environment.waylandDisplay);
    if (!environment.platformArgument.isEmpty())
        tried << QStringLiteral("-platform ") +
                     QString::fromLocal8Bit(environment.platformArgument);
    else if (!environment.qpaPlatform.isEmpty())
        tried << QStringLiteral("QT_QPA_PLATFORM=") +
                     QString::fromLocal8Bit(environment.qpaPlatform);
    QString line = QStringLiteral("zorbik: cannot open the display");
    if (!tried.isEmpty())
        line += QStringLiteral(" (") + tried.join(QStringLiteral(", ")) + QLatin1Char(')');
    QString first = reason.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (first.isEmpty()) {
        QByteArray platforms = environment.platformArgument;
        if (platforms.isEmpty())
            platforms = environment.qpaPlatform;
        if (platforms.isEmpty())
            platforms = choose(environment, false).platform;
        first = QStringLiteral("no display answered on Qt's platform \"%1\"")
                    .arg(QString::fromLocal8Bit(platforms));
    }
    return line + QStringLiteral(": ") + first;
}

namespace {

struct Held {
    QtMsgType type;
    const char* file; // string literals of Qt's, or null
    int line;
    const char* function;
    QByteArray category;
    QString text;
};

QtMessageHandler previous = nullptr;
Environment opening;
std::vector<Held>* held = nullptr;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's fatal message only advises reinstalling; its first complaint, when it makes
        // one, names the cause (no X server, no plugin ...).
        QString reason;
        for (const Held& message : *held) {
            if (message.category.startsWith("qt.qpa") && message.type != QtDebugMsg &&
                message.type != QtInfoMsg) {
                reason = message.text;
                break;
            }
        }
        std::fprintf(stderr, "%s\n", qUtf8Printable(cannotOpen(opening, reason)));
        std::fflush(stderr);
        std::_Exit(kExitNoDisplay);
    }
    held->push_back({type, context.file, context.line, context.function,
                     QByteArray(context.category ? context.category : ""), text});
}

} // namespace

OpeningDisplay::OpeningDisplay(Environment environment) {
    opening = std::move(environment);
    held = new std::vector<Held>;
    previous = qInstallMessageHandler(holdBack);
}

OpeningDisplay::~OpeningDisplay() {
    qInstallMessageHandler(previous);
    for (const Held& message : *held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    delete held;
    held = nullptr;
}

} // namespace zorbik::platform
