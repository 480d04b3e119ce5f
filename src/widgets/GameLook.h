// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#pragma once

#include <QFont>
#include <QProxyStyle>

class QStyleOptionMenuItem;
class QWidget;

namespace zorbik::ui {

// The game's font: an 11-pixel sans-serif, ending in a face Debian ships with Cyrillic.
QFont gameFont();

// The application's language (widgets/Language.h), its names, and its look: GameStyle over
// Fusion and the game's font. Once, after the QApplication is made; the window tests that
// look at the game's look run it too.
void setUpApplication();

// Hints appear after 0.5 s and stay 2.5 s (widgets/Hints.h keeps the time).
inline constexpr int kHintDelayMs = 500;
inline constexpr int kHintDurationMs = 2500;

void setHint(QWidget* widget, const QString& hint);

// How wide a window must be for a window manager to show its whole title: the title in the
// bold 10-point face the desktops' own themes use, beside the frame's icon and three buttons.
int captionWidth(const QString& title);

// Centres a window on its screen (the windows are placed there when first shown).
void centreOnScreen(QWidget* window);

// The game's look on top of a stock style: menu-bar items snug enough that all
// seven top-level menus fit the narrow main window, a menu-bar bottom line that stays one
// line at every scale, a focus mark on every focused check box and button, the bar's current
// item lit in keyboard mode too, and grey menu items that the keys and the pointer light up
// without making them choosable.
class GameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    void drawGreyMenuItem(const QStyleOptionMenuItem& item, QPainter* painter,
                          const QWidget* widget) const;
    void drawMenuBarItem(const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const;
    void drawMenuBarLine(const QStyleOption* option, QPainter* painter) const;
};

} // namespace zorbik::ui
