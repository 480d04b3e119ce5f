// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

// Times a program from exec until its main window is first painted, watching from outside
// so the program under test runs exactly as shipped:
//   first_paint [--timeout-ms N] [--verbose] "Window title" program [args...]
// Run it on an X server whose root is black (Xvfb -br) and with no window manager. Qt's
// top-level windows have no background of their own, so until the program paints, its
// window shows the black root; the first paint is the first poll at which a line across
// the middle of the window is not all black. Prints the milliseconds and ends the program.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::string windowName(Display* display, Window window) {
    static const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netWmName, 0, 256, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    if (name.empty()) {
        char* plain = nullptr;
        if (XFetchName(display, window, &plain) && plain) {
            name = plain;
            XFree(plain);
        }
    }
    return name;
}

// The viewable top-level window of that name, if there is one yet.
std::optional<Window> findWindow(Display* display, const std::string& title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<Window> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && windowName(display, children[i]) == title)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool painted(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < 1)
        return false;
    XImage* line = XGetImage(display, window, 0, attributes.height / 2,
                             static_cast<unsigned>(attributes.width), 1, AllPlanes, ZPixmap);
    if (!line)
        return false;
    bool any = false;
    for (int x = 0; x < attributes.width && !any; ++x)
        any = (XGetPixel(line, x, 0) & 0xffffff) != 0;
    XDestroyImage(line);
    return any;
}

int ignoreErrors(Display*, XErrorEvent*) {
    return 0; // a window may vanish between listing and reading it
}

} // namespace

int main(int argc, char* argv[]) {
    int first = 1;
    long timeoutMs = 20000;
    bool verbose = false;
    while (first < argc && argv[first][0] == '-') {
        if (std::strcmp(argv[first], "--timeout-ms") == 0 && first + 1 < argc) {
            timeoutMs = std::strtol(argv[first + 1], nullptr, 10);
            first += 2;
        } else if (std::strcmp(argv[first], "--verbose") == 0) {
            verbose = true;
            ++first;
        } else {
            break;
        }
    }
    if (argc - first < 2) {
        std::fprintf(stderr, "usage: %s [--timeout-ms N] [--verbose] TITLE PROGRAM [ARGS...]\n",
                     argv[0]);
        return 2;
    }
    const std::string title = argv[first];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_paint: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("first_paint: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[first + 1], argv + first + 1);
        std::perror("first_paint: exec");
        _exit(127);
    }

    std::optional<double> ms;
    std::optional<Window> window;
    while (!ms) {
        const auto now = Clock::now();
        if (now - start > std::chrono::milliseconds(timeoutMs))
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "first_paint: %s ended before painting\n", argv[first + 1]);
            return 1;
        }
        if (!window) {
            window = findWindow(display, title);
            if (window && verbose)
                std::fprintf(
                    stderr, "mapped after %.1f ms\n",
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        if (window && painted(display, *window))
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (!ms) {
        std::fprintf(stderr, "first_paint: no paint of \"%s\" within %ld ms\n", title.c_str(),
                     timeoutMs);
        return 1;
    }
    std::printf("%.1f\n", *ms);
    return 0;
}
