#include "runtime/app/FilterValueBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

#include "runtime/app/FilterNumberRules.h"

FilterValueBox::FilterValueBox(StepRule rule, QWidget* parent) : QAbstractSpinBox(parent), rule_(std::move(rule))
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFocusPolicy(Qt::StrongFocus);
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    held_.start();
}

QString FilterValueBox::text() const
{
    return lineEdit()->text();
}

void FilterValueBox::setText(const QString& text)
{
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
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

QValidator::State FilterValueBox::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

void FilterValueBox::fixup(QString&) const {}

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

void FilterValueBox::wheelEvent(QWheelEvent* event)
{
    // A wheel turned over a box the user is not editing is no step.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}
