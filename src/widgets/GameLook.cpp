// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/GameLook.h"

#include "version.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zorbik::ui {

QFont gameFont() {
    // A face that is not installed sends fontconfig looking for a stand-in each time a font
    // is resolved, so the game's own face is asked for only where it is there.
    static const bool haveOwnFace =
        QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive);
    QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    if (haveOwnFace)
        families.prepend(QStringLiteral("MS Sans Serif"));
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(11);
    return font;
}

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Zorbik"));
    QApplication::setOrganizationName(QString::fromUtf8(version::kCompanyName));
    QApplication::setApplicationVersion(QString::fromUtf8(version::kProductVersion));
    QApplication::setStyle(new GameStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setFont(gameFont());
}

void setHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
    widget->setToolTipDuration(kHintDurationMs);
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

// Centres a mapped window by its frame as the window system reports it now (the widget's own
// idea of its frame may not have caught up yet); gives where its client area goes.
QPoint centreFramed(QWidget* window, QWindow* handle) {
    const QScreen* screen = window->screen();
    if (!screen)
        return window->geometry().topLeft();
    const QMargins margins = handle->frameMargins();
    QRect frame(QPoint(), window->size().grownBy(margins));
    frame.moveCenter(screen->availableGeometry().center());
    handle->setFramePosition(frame.topLeft());
    return frame.topLeft() + QPoint(margins.left(), margins.top());
}

// A window manager frames a window only once it is mapped, so a window centred before its
// first showing was centred without its frame, half a caption bar too high. For a moment after
// it is shown, the window looks whether its frame is known; then it is centred again by it,
// unless the player has moved it meanwhile, and again should the window manager, still busy
// mapping it, have passed over the move.
class CentreWhenFramed : public QObject {
public:
    static constexpr int kLookMs = 40;
    static constexpr int kLooks = 50;

    CentreWhenFramed(QWidget* window, QWindow* handle)
        : QObject(handle), window_(window), handle_(handle), placed_(window->geometry().topLeft()) {
        connect(&timer_, &QTimer::timeout, this, &CentreWhenFramed::look);
        timer_.start(kLookMs);
    }

private:
    void look() {
        if (!window_ || !window_->isVisible() || ++looks_ > kLooks)
            return finish();
        const QPoint now = window_->geometry().topLeft();
        if (now != placed_ && now != centred_)
            return finish(); // moved by the player
        if (!handle_->isExposed() || handle_->frameMargins().isNull())
            return;
        if (now == centred_)
            return finish();
        centred_ = centreFramed(window_, handle_);
    }

    void finish() {
        timer_.stop();
        deleteLater();
    }

    QPointer<QWidget> window_;
    QWindow* handle_;
    QPoint placed_;
    QPoint centred_{-1, -1};
    QTimer timer_;
    int looks_ = 0;
};

} // namespace

void centreOnScreen(QWidget* window) {
    moveToCentre(window);
    // Only X has window managers that frame windows and let them place themselves.
    QWindow* handle = window->windowHandle();
    if (handle && QGuiApplication::platformName() == QLatin1String("xcb") && !handle->isExposed() &&
        handle->frameMargins().isNull() && !(window->windowFlags() & Qt::FramelessWindowHint))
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
    if (hint == SH_ToolTip_WakeUpDelay)
        return kHintDelayMs;
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1; // Alt alone puts the menu bar in keyboard mode, as on every desktop
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0; // plain "OK", "Да", "Нет", as the game has always looked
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
