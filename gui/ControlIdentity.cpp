/*
 * Stores and finds control numbers kept in a Qt dynamic property. findControlId climbs parent
 * widgets but stops at the first top-level window, so a dialog never takes its owner's number.
 */
#include "gui/ControlIdentity.h"

#include <QVariant>
#include <QWidget>

void setControlIdentity(QWidget* widget, const char* objectName, int controlId) {
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setProperty(kControlIdProperty, controlId);
}

bool findControlId(const QWidget* widget, int& controlId) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant value = widget->property(kControlIdProperty);
        if (value.isValid()) {
            controlId = value.toInt();
            return true;
        }
        if (widget->isWindow()) break;
    }
    return false;
}
