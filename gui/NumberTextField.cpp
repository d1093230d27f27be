/*
 * Holds one float as free text: the text stays as typed until the focus leaves, then reformat
 * passes it through FormatClampedFloat with the typed limits. Arrow steps go through StepSpinValue
 * and are formatted against the step limits. setLimits sets both pairs; setTypedLimits changes
 * only the pair used on leaving focus.
 */
#include "gui/NumberTextField.h"

#include "gui/ClampedNumberText.h"

#include <QFocusEvent>

NumberTextField::NumberTextField(QWidget* parent) : FreeTextSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
}

void NumberTextField::setLimits(float lower, float upper) {
    lower_ = typedLower_ = lower;
    upper_ = typedUpper_ = upper;
}

void NumberTextField::setTypedLimits(float lower, float upper) {
    typedLower_ = lower;
    typedUpper_ = upper;
}

void NumberTextField::setThreeDecimals(bool threeDecimals) { threeDecimals_ = threeDecimals; }

void NumberTextField::setStep(float step) {
    step_ = step;
    // A step of zero or less hides the arrows, and stepEnabled and stepBy then refuse steps as
    // well.
    setButtonSymbols(step > 0.0f ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

void NumberTextField::reformat() {
    setText(QString::fromStdString(FormatClampedFloat(typedLower_, typedUpper_, numberText(), threeDecimals_)));
}

QSize NumberTextField::sizeHint() const {
    const QFontMetrics metrics(font());
    QSize size = QAbstractSpinBox::sizeHint();
    size.setWidth(metrics.horizontalAdvance(QStringLiteral("0000000.000")) + 32);
    return size;
}

QSize NumberTextField::minimumSizeHint() const {
    QSize size = QAbstractSpinBox::minimumSizeHint();
    size.setWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("000.000")) + 24);
    return size;
}

void NumberTextField::stepBy(int steps) {
    if (step_ <= 0.0f) return;
    const std::string next = StepSpinValue(step_, numberText(), steps);
    // A stepped value is formatted against lower_ and upper_, not the typed limits, and stepped()
    // is emitted even when the text comes out unchanged.
    setText(QString::fromStdString(FormatClampedFloat(lower_, upper_, next, threeDecimals_)));
    emit stepped();
}

QAbstractSpinBox::StepEnabled NumberTextField::stepEnabled() const {
    // The arrows always allow a step; the limits hold the result.
    if (step_ <= 0.0f || isReadOnly()) return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void NumberTextField::focusOutEvent(QFocusEvent* event) {
    // A context menu or a menu of the window takes the focus only for a
    // moment; the text is left as typed.
    if (event->reason() != Qt::PopupFocusReason) reformat();
    QAbstractSpinBox::focusOutEvent(event);
}
