#include "tests/qt_support/LayoutFaults.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QWidget>

namespace qttest {
namespace {

// Controls that place their own inner widgets (edits, viewports, scroll
// bars, arrows): what lies inside them is theirs to arrange.
bool arrangesItsInside(const QWidget* widget) {
    return qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QTabBar*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QMenuBar*>(widget);
}

bool isInnerPart(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (arrangesItsInside(up)) return true;
    }
    return false;
}

// The control's name with the names of the widgets it sits in, from the
// window down ("BindingsPage/newCondition"); unnamed widgets by class.
QString describe(const QWidget* widget, const QWidget* window) {
    QString path = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                  : widget->objectName();
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (!up->objectName().isEmpty()) path = up->objectName() + QLatin1Char('/') + path;
    }
    return path;
}

QString rectText(const QRect& rect) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

struct Control {
    const QWidget* widget;
    QRect rect;  // in the window's coordinates
};

bool related(const QWidget* a, const QWidget* b) { return a->isAncestorOf(b) || b->isAncestorOf(a); }

// A group box drawn around controls that are not its children frames them:
// a control wholly inside it does not overlap it.
bool framedBy(const Control& inner, const Control& frame) {
    return qobject_cast<const QGroupBox*>(frame.widget) && frame.rect.contains(inner.rect);
}

// A picture that controls are placed on (a canvas): the label showing it.
bool isPicture(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && !label->pixmap().isNull();
}

// Controls placed on a picture are where the user put them on it: they
// overlap neither the picture nor each other.
bool onSamePicture(const Control& a, const Control& b, const std::vector<Control>& controls) {
    if (isPicture(a.widget) && a.rect.contains(b.rect)) return true;
    if (isPicture(b.widget) && b.rect.contains(a.rect)) return true;
    for (const Control& picture : controls) {
        if (isPicture(picture.widget) && picture.rect.contains(a.rect) && picture.rect.contains(b.rect)) return true;
    }
    return false;
}

}  // namespace

std::vector<QString> layoutFaults(const QWidget& window) {
    std::vector<QString> faults;
    std::vector<Control> controls;
    const QRect windowRect(QPoint(0, 0), window.size());
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisibleTo(&window) || isInnerPart(widget, &window)) continue;
        const QRect rect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        if (rect.isEmpty()) continue;
        const QWidget* parent = widget->parentWidget();
        if (!windowRect.contains(rect)) {
            faults.push_back(describe(widget, &window) + QStringLiteral(" ") + rectText(rect) +
                             QStringLiteral(" leaves its window ") + rectText(windowRect));
        } else if (parent && parent != &window && !parent->rect().contains(widget->geometry())) {
            faults.push_back(describe(widget, &window) + QStringLiteral(" ") + rectText(widget->geometry()) +
                             QStringLiteral(" leaves ") + describe(parent, &window) + QStringLiteral(" ") +
                             rectText(parent->rect()));
        }
        controls.push_back({widget, rect});
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            if (!a.rect.intersects(b.rect) || related(a.widget, b.widget)) continue;
            if (framedBy(a, b) || framedBy(b, a) || onSamePicture(a, b, controls)) continue;
            faults.push_back(describe(a.widget, &window) + QStringLiteral(" ") + rectText(a.rect) +
                             QStringLiteral(" overlaps ") + describe(b.widget, &window) + QStringLiteral(" ") +
                             rectText(b.rect));
        }
    }
    return faults;
}

}  // namespace qttest
