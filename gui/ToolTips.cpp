/*
 * Applies the shared tooltip timing: how long each widget's tooltip stays, and the style's delays
 * before a tooltip appears.
 */
#include "gui/ToolTips.h"

#include <QWidget>

void setTimedToolTip(QWidget* widget, const QString& text) {
    widget->setToolTip(text);
    widget->setToolTipDuration(kToolTipShowMs);
}

int ToolTipTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) return kToolTipDelayMs;
    if (hint == SH_ToolTip_FallAsleepDelay) return kToolTipDelayMs;
    // Every other hint falls through to the wrapped style.
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
