// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "windows/WindowSight.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A window whose desktop property holds this value is on every desktop, so it is never counted as
// elsewhere.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

} // namespace

// The X11 side, made only by watchX when the platform is xcb and a connection exists: the
// connection, this window, its root, and the four atoms interned once.
struct WindowSight::X {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_window_t root = 0;
    xcb_atom_t wmState = 0;
    xcb_atom_t hidden = 0;
    xcb_atom_t wmDesktop = 0;
    xcb_atom_t currentDesktop = 0;

    // Waits for the reply; a failed intern yields 0.
    xcb_atom_t atom(xcb_intern_atom_cookie_t cookie) const {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : 0;
        std::free(reply);
        return atom;
    }

    // A property's 32-bit values, none when it is not set.
    std::vector<std::uint32_t> values(xcb_window_t of, xcb_atom_t property, xcb_atom_t type) const {
        std::vector<std::uint32_t> found;
        // Asks for at most 64 values from the start of the property; only 32-bit data is taken,
        // and the length is in bytes, so dividing by 4 counts the values.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, of, property, type, 0, 64), nullptr);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            found.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return found;
    }

    // Adds to what this program hears from a window, leaving what Qt asked for in place.
    void listen(xcb_window_t to, std::uint32_t mask) const {
        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, to), nullptr);
        if (!reply)
            return;
        // The new bits are ORed into the current mask, and nothing is sent when they are already
        // there, since replacing the mask would drop the events Qt listens for.
        const std::uint32_t wanted = reply->your_event_mask | mask;
        if (wanted != reply->your_event_mask)
            xcb_change_window_attributes(connection, to, XCB_CW_EVENT_MASK, &wanted);
        std::free(reply);
    }
};

// Without a native window handle nothing is watched and seen() stays false; watchX runs before
// seen_ is set so the first value already counts the hidden and desktop states.
WindowSight::WindowSight(QWidget& window) : QObject(&window), window_(window.windowHandle()) {
    if (window_)
        window_->installEventFilter(this);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        watchX();
    seen_ = seen();
}

WindowSight::~WindowSight() {
    if (x_)
        QCoreApplication::instance()->removeNativeEventFilter(this);
    delete x_;
}

bool WindowSight::seen() const {
    // Seen only when every check passes: exposed, not fully covered, not hidden by the window
    // manager, and on the current desktop.
    return window_ && window_->isExposed() && !covered_ && !hiddenByWm_ && !elsewhere_;
}

bool WindowSight::framesAreDear() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void WindowSight::watchX() {
    // Off X11, or with no connection, x_ stays null and only Expose events move the result.
    auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!native || !window_ || !native->connection())
        return;
    x_ = new X;
    x_->connection = native->connection();
    x_->window = static_cast<xcb_window_t>(window_->winId());
    const auto intern = [this](const char* name) {
        return xcb_intern_atom(x_->connection, 0, static_cast<std::uint16_t>(std::strlen(name)),
                               name);
    };
    // All intern requests and the geometry request go out before any reply is awaited, so they
    // share one wait instead of one each.
    const xcb_intern_atom_cookie_t cookies[] = {
        intern("_NET_WM_STATE"), intern("_NET_WM_STATE_HIDDEN"), intern("_NET_WM_DESKTOP"),
        intern("_NET_CURRENT_DESKTOP")};
    const xcb_get_geometry_cookie_t geometry = xcb_get_geometry(x_->connection, x_->window);
    x_->wmState = x_->atom(cookies[0]);
    x_->hidden = x_->atom(cookies[1]);
    x_->wmDesktop = x_->atom(cookies[2]);
    x_->currentDesktop = x_->atom(cookies[3]);
    // If the geometry reply fails, root stays 0 and the root's current desktop is neither watched
    // nor read.
    if (xcb_get_geometry_reply_t* reply =
            xcb_get_geometry_reply(x_->connection, geometry, nullptr)) {
        x_->root = reply->root;
        std::free(reply);
    }
    x_->listen(x_->window, XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_PROPERTY_CHANGE);
    if (x_->root)
        x_->listen(x_->root, XCB_EVENT_MASK_PROPERTY_CHANGE);
    // Installed only once x_ is filled in; the destructor removes it on the same condition.
    QCoreApplication::instance()->installNativeEventFilter(this);
    readWmState();
    readDesktops();
}

void WindowSight::readWmState() {
    hiddenByWm_ = false;
    // Hidden when any atom in the state list is the hidden atom; an unset property leaves it
    // false.
    for (std::uint32_t atom : x_->values(x_->window, x_->wmState, XCB_ATOM_ATOM))
        hiddenByWm_ = hiddenByWm_ || atom == x_->hidden;
}

void WindowSight::readDesktops() {
    const std::vector<std::uint32_t> own = x_->values(x_->window, x_->wmDesktop, XCB_ATOM_CARDINAL);
    const std::vector<std::uint32_t> current =
        x_->root ? x_->values(x_->root, x_->currentDesktop, XCB_ATOM_CARDINAL)
                 : std::vector<std::uint32_t>();
    // Elsewhere only when both numbers are known; for example own 2 with current 0 is elsewhere,
    // while own kAllDesktops, or either property missing, is not.
    elsewhere_ = !own.empty() && !current.empty() && own[0] != kAllDesktops && own[0] != current[0];
}

bool WindowSight::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!x_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so masking it lets those through as
    // well.
    switch (event->response_type & 0x7f) {
    case XCB_VISIBILITY_NOTIFY: {
        const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
        if (visibility->window == x_->window) {
            // Only full cover counts; a partly covered window is still seen.
            covered_ = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
            update();
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->window == x_->window && property->atom == x_->wmState) {
            readWmState();
            update();
        } else if ((property->window == x_->window && property->atom == x_->wmDesktop) ||
                   (property->window == x_->root && property->atom == x_->currentDesktop)) {
            // Either the window moved to another desktop or the current desktop switched; both are
            // reread together.
            readDesktops();
            update();
        }
        break;
    }
    default:
        break;
    }
    return false; // Qt still handles every event itself
}

bool WindowSight::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Expose)
        update();
    return QObject::eventFilter(watched, event);
}

void WindowSight::update() {
    // changed is emitted only when the combined answer flips, not on every event.
    const bool now = seen();
    if (now == seen_)
        return;
    seen_ = now;
    emit changed();
}
