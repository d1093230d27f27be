// Tooltip timing of the programs' windows: a tooltip appears after 500 ms,
// again after 500 ms when the pointer moves to another control, and stays
// 5000 ms. Tooltip texts are the programs' own (never text from a file).
#pragma once

#include <QProxyStyle>

class QString;
class QWidget;

inline constexpr int kToolTipDelayMs = 500;
inline constexpr int kToolTipShowMs = 5000;

// Sets the tooltip and how long it stays.
void setTimedToolTip(QWidget* widget, const QString& text);

// The application style with the tooltip delays above; install it with
// QApplication::setStyle.
class ToolTipTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
