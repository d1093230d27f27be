/*
 * Makes the spin box's line edit accept any text: validate always answers Acceptable and fixup
 * leaves the text alone. The wheel steps the box only while it has the focus; otherwise the event
 * is ignored, so it goes to the parent.
 */
#include "gui/FreeTextSpinBox.h"

#include <QLineEdit>
#include <QWheelEvent>

FreeTextSpinBox::FreeTextSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QString FreeTextSpinBox::text() const { return lineEdit()->text(); }

void FreeTextSpinBox::setText(const QString& text) {
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

QValidator::State FreeTextSpinBox::validate(QString&, int&) const { return QValidator::Acceptable; }

void FreeTextSpinBox::fixup(QString&) const {}

void FreeTextSpinBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}
