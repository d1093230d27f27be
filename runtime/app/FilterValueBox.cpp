#include "runtime/app/FilterValueBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "runtime/app/FilterNumberRules.h"

FilterValueBox::FilterValueBox(StepRule rule, QWidget* parent) : FreeTextSpinBox(parent), rule_(std::move(rule))
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    held_.start();
}

void FilterValueBox::stepBy(int steps)
{
    const int units = steps * filterrules::acceleratedSteps(held_.elapsed());
    setText(QString::fromStdString(rule_(numberText(), units)));
}

QAbstractSpinBox::StepEnabled FilterValueBox::stepEnabled() const
{
    // The rule holds the limits; the arrows always allow a step.
    return StepUpEnabled | StepDownEnabled;
}

void FilterValueBox::focusInEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusInEvent(event);
    emit focusEntered();
}

void FilterValueBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // A menu takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason)
        emit focusLeft();
}

void FilterValueBox::mousePressEvent(QMouseEvent* event)
{
    // A press on an arrow steps at once and then repeats while held.
    held_.restart();
    QAbstractSpinBox::mousePressEvent(event);
}

void FilterValueBox::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        held_.restart();
    QAbstractSpinBox::keyPressEvent(event);
}
