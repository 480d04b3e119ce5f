#pragma once

#include <QFont>
#include <QProxyStyle>

class QWidget;

namespace zorbik::ui {

// The game's font: an 11-pixel sans-serif, ending in a face Debian ships with Cyrillic.
QFont gameFont();

// Hints appear after 0.5 s and stay 2.5 s.
inline constexpr int kHintDelayMs = 500;
inline constexpr int kHintDurationMs = 2500;

void setHint(QWidget* widget, const QString& hint);

class HintStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace zorbik::ui
