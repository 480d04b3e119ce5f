// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/GameLook.h"

#include "version.h"
#include "widgets/FramedPlacement.h"
#include "widgets/Language.h"
#include "widgets/ProgramIcon.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zorbik::ui {

QFont gameFont() {
    // One family where one will do. A face that is not installed sends fontconfig looking
    // for a stand-in each time a font is resolved, and a list of families has Qt ask
    // fontconfig for every fallback of the first as soon as a text is measured (5 M
    // instructions at start-up); a lone face's fallbacks are found only when a character
    // needs them.
    static const QStringList families = [] {
        const QStringList installed = QFontDatabase::families();
        const auto have = [&](const char* name) {
            return installed.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
        };
        // The game's own face may lack Cyrillic: Liberation Sans then gives it, as it always has.
        if (have("MS Sans Serif"))
            return QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                               QStringLiteral("DejaVu Sans")};
        if (have("Liberation Sans"))
            return QStringList{QStringLiteral("Liberation Sans")};
        return QStringList{QStringLiteral("DejaVu Sans")};
    }();
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(11);
    return font;
}

void setUpApplication() {
    speakPlayersLanguage();
    QApplication::setApplicationName(QStringLiteral("Zorbik"));
    QApplication::setOrganizationName(QString::fromUtf8(version::kCompanyName));
    QApplication::setApplicationVersion(QString::fromUtf8(version::kProductVersion));
    QApplication::setStyle(new GameStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setFont(gameFont());
    // For every window that has none of its own: the boxes, the dialogs.
    QApplication::setWindowIcon(programIcon());
}

void setHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
}

int captionWidth(const QString& title) {
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPointSize(10);
    face.setBold(true);
    // The window's icon, minimise, maximise and close, and the frame's padding beside them.
    constexpr int kTitleBarRest = 4 * 24 + 32;
    return QFontMetrics(face).horizontalAdvance(title) + kTitleBarRest;
}

namespace {

void moveToCentre(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// A window manager frames a window only once it is mapped, so a window centred before its
// first showing was centred without its frame, half a caption bar too high. Whenever the
// window system tells of the frame (its extents, the reparenting, a move), the window is
// centred again by it, however late that comes, until the player moves it or it is hidden.
class CentreWhenFramed : public QObject {
public:
    CentreWhenFramed(QWidget* window, QWindow* handle)
        : QObject(handle), window_(window), handle_(handle),
          placement_(
              nativeArea(window),
              (QPointF(window->geometry().topLeft()) * handle->devicePixelRatio()).toPoint()) {
        watchers().append(this);
    }
    ~CentreWhenFramed() override { watchers().removeOne(this); }
    CentreWhenFramed(const CentreWhenFramed&) = delete;
    CentreWhenFramed& operator=(const CentreWhenFramed&) = delete;

    // Called for every event from the X server, before Qt handles it.
    static void seen(const xcb_generic_event_t* event) {
        xcb_window_t about = XCB_WINDOW_NONE;
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (change->atom == frameExtentsAtom())
                about = change->window;
            break;
        }
        case XCB_REPARENT_NOTIFY:
            about = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
            break;
        case XCB_CONFIGURE_NOTIFY:
            about = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
            break;
        case XCB_MAP_NOTIFY:
            about = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
            break;
        default:
            return;
        }
        for (CentreWhenFramed* watcher : std::as_const(watchers())) {
            if (watcher->handle_->winId() == about)
                watcher->lookSoon();
        }
    }

private:
    static QRect nativeArea(QWidget* window) {
        const QRectF area = window->screen()->availableGeometry();
        const qreal scale = window->screen()->devicePixelRatio();
        return QRectF(area.topLeft() * scale, area.size() * scale).toRect();
    }

    static QList<CentreWhenFramed*>& watchers() {
        static QList<CentreWhenFramed*> all;
        return all;
    }

    static xcb_connection_t* connection() {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 ? x11->connection() : nullptr;
    }

    static xcb_atom_t frameExtentsAtom() {
        static const xcb_atom_t atom = [] {
            xcb_connection_t* x = connection();
            if (!x)
                return xcb_atom_t(XCB_ATOM_NONE);
            static const char name[] = "_NET_FRAME_EXTENTS";
            xcb_intern_atom_reply_t* reply =
                xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof name - 1, name), nullptr);
            const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return found;
        }();
        return atom;
    }

    // The frame as the window manager says it is, null until it says so. Qt's own idea of
    // it, and of the window's place, may lag behind: both are read from the X server.
    QMargins margins(xcb_connection_t* x) const {
        if (frameExtentsAtom() == XCB_ATOM_NONE)
            return {};
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(x,
                                   xcb_get_property(x, 0, xcb_window_t(handle_->winId()),
                                                    frameExtentsAtom(), XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr);
        QMargins extents;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        std::free(reply);
        return extents;
    }

    // The client area on the screen, in the X server's pixels; empty once the window is gone.
    QRect clientArea(xcb_connection_t* x) const {
        const auto window = xcb_window_t(handle_->winId());
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
        if (!geometry)
            return {};
        xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
            x, xcb_translate_coordinates(x, window, geometry->root, 0, 0), nullptr);
        QRect area;
        if (place)
            area = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
        std::free(place);
        std::free(geometry);
        return area;
    }

    // After Qt has handled the event, so that the window's place is the one just reported.
    void lookSoon() {
        if (!pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(this, &CentreWhenFramed::look, Qt::QueuedConnection);
        }
    }

    void look() {
        pending_ = false;
        xcb_connection_t* x = connection();
        const QRect client = x ? clientArea(x) : QRect();
        if (!window_ || !window_->isVisible() || client.isEmpty())
            return finish();
        const qreal scale = handle_->devicePixelRatio();
        const std::optional<QPoint> frame =
            placement_.update(client.topLeft(), client.size(), margins(x));
        if (frame)
            handle_->setFramePosition((QPointF(*frame) / scale).toPoint());
        if (placement_.done())
            finish();
    }

    void finish() {
        watchers().removeOne(this);
        deleteLater();
    }

    QPointer<QWidget> window_;
    QWindow* handle_;
    FramedPlacement placement_;
    bool pending_ = false;
};

class FrameEvents : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t")
            CentreWhenFramed::seen(static_cast<const xcb_generic_event_t*>(message));
        return false;
    }
};

} // namespace

void centreOnScreen(QWidget* window) {
    moveToCentre(window);
    // Only X has window managers that frame windows and let them place themselves; a window
    // that asks for no frame may get one all the same (awesome gives it a title bar).
    QWindow* handle = window->windowHandle();
    if (!handle || QGuiApplication::platformName() != QLatin1String("xcb") || handle->isExposed() ||
        !window->screen())
        return;
    static FrameEvents* const events = [] {
        auto* filter = new FrameEvents;
        qApp->installNativeEventFilter(filter);
        return filter;
    }();
    Q_UNUSED(events);
    for (QObject* child : handle->children()) {
        if (auto* earlier = dynamic_cast<CentreWhenFramed*>(child))
            earlier->deleteLater(); // placed afresh
    }
    new CentreWhenFramed(window, handle);
}

// The stock style draws a grey item under the keys or the pointer as if nothing were there.
// It gets the highlight of any other item, its caption staying grey on it.
void GameStyle::drawGreyMenuItem(const QStyleOptionMenuItem& item, QPainter* painter,
                                 const QWidget* widget) const {
    const QColor highlight = item.palette.color(QPalette::Active, QPalette::Highlight);
    painter->save();
    painter->fillRect(item.rect, highlight);
    painter->setPen(highlight.darker(125));
    painter->drawRect(QRectF(item.rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
    QStyleOptionMenuItem unlit(item);
    unlit.state &= ~State_Selected;
    // No etched shadow under the caption: on the highlight it only blurs the letters.
    unlit.palette.setColor(QPalette::Disabled, QPalette::Light, highlight);
    QProxyStyle::drawControl(CE_MenuItem, &unlit, painter, widget);
}

void GameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        item && element == CE_MenuItem && (item->state & State_Selected) &&
        !(item->state & State_Enabled)) {
        drawGreyMenuItem(*item, painter, widget);
        return;
    }
    // A focused check box or button shows its focus mark however the focus came, as the colour
    // bars do; the stock style would wait for the first Tab, so a dialog would open unmarked.
    // A button gets the same mark as the others: the stock style only tints its frame, as it
    // does for the default button anyway.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button && (element == CE_CheckBox || element == CE_PushButton) &&
        (option->state & State_HasFocus)) {
        QStyleOptionButton marked(*button);
        marked.state |= State_KeyboardFocusChange;
        QProxyStyle::drawControl(element, &marked, painter, widget);
        if (element == CE_PushButton) {
            QStyleOptionFocusRect mark;
            mark.QStyleOption::operator=(marked);
            mark.rect = subElementRect(SE_PushButtonFocusRect, &marked, widget);
            proxy()->drawPrimitive(PE_FrameFocusRect, &mark, painter, widget);
        }
        return;
    }
    if (element == CE_MenuBarItem) {
        drawMenuBarItem(option, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_MenuBarEmptyArea)
        drawMenuBarLine(option, painter);
}

void GameStyle::drawMenuBarItem(const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    // The current item of the bar is drawn highlighted however it became current: under the
    // pointer, open, or chosen by keys after F10 or a lone Alt. The stock style marks only an
    // open one, so the bar's keyboard mode would show nothing until a menu drops down.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item && (option->state & State_Selected)) {
        QStyleOptionMenuItem current(*item);
        current.state |= State_Sunken;
        // A grey one gets the highlight of any other, not the stock grey box, its caption
        // staying grey on it, as in the menus.
        current.palette.setColor(QPalette::Disabled, QPalette::Highlight,
                                 item->palette.color(QPalette::Active, QPalette::Highlight));
        QProxyStyle::drawControl(CE_MenuBarItem, &current, painter, widget);
        return;
    }
    QProxyStyle::drawControl(CE_MenuBarItem, option, painter, widget);
    drawMenuBarLine(option, painter);
}

void GameStyle::drawMenuBarLine(const QStyleOption* option, QPainter* painter) const {
    // The stock style ends each piece of the bar's bottom line half a pixel short of the piece's
    // right edge; scaled up, that leaves gaps between the items. Draw each piece again, the same
    // way but to the very edge (the bar clips every piece to its own item). The shade is the
    // stock style's: its outline colour lightened, mixed 40:60 with a darker window colour.
    const QColor window = option->palette.window().color();
    const QColor outline = window.darker(140).lighter(140);
    const QColor dark = window.darker(120);
    const auto mix = [](int a, int b) { return a * 60 / 100 + b * 40 / 100; };
    const QColor shade(mix(dark.red(), outline.red()), mix(dark.green(), outline.green()),
                       mix(dark.blue(), outline.blue()));
    const QRect& r = option->rect;
    painter->save();
    painter->setPen(QPen(shade));
    painter->drawLine(r.bottomLeft(), r.bottomRight() + QPoint(1, 0));
    painter->restore();
}

// As on Windows, the keys and the pointer stop on a grey menu item too, so a screen reader
// hears that it is there and unavailable; choosing it still does nothing.
static bool greyItemsTakeHighlight(QStyle::StyleHint hint) {
    return hint == QStyle::SH_Menu_AllowActiveAndDisabled;
}

int GameStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (greyItemsTakeHighlight(hint))
        return 1;
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1; // Alt alone puts the menu bar in keyboard mode, as on every desktop
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0; // plain "OK", "Да", "Нет", as the game has always looked
    // The items' letters show once the bar takes the keys, and in every menu, as on the
    // desktops' own menus; the idle bar shows its captions plain.
    if (hint == SH_UnderlineShortcut) {
        if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
            return bar->activeAction() ? 1 : 0;
        if (qobject_cast<const QMenu*>(widget))
            return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize GameStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuBarItem)
        result.setWidth(size.width() + 10);
    return result;
}

int GameStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    switch (metric) {
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

} // namespace zorbik::ui
