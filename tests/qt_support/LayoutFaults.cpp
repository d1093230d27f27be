#include "tests/qt_support/LayoutFaults.h"

#include <QWidget>

namespace {

struct Placed {
    const QWidget* widget;
    QRect rect;  // in the window's coordinates
};

QString describe(const Placed& placed)
{
    const QString name = placed.widget->objectName().isEmpty()
                             ? QString::fromLatin1(placed.widget->metaObject()->className())
                             : placed.widget->objectName();
    const QRect& r = placed.rect;
    return QStringLiteral("%1 [%2,%3 %4x%5]").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The visible widgets inside the window, windows of their own left out.
void collect(const QWidget& window, const QWidget& parent, std::vector<Placed>& into)
{
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow() || !widget->isVisible())
            continue;
        into.push_back({widget, QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())});
        collect(window, *widget, into);
    }
}

bool related(const QWidget* a, const QWidget* b)
{
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

}  // namespace

std::vector<QString> layoutFaults(const QWidget& window)
{
    std::vector<Placed> controls;
    collect(window, window, controls);
    std::vector<QString> faults;
    const QRect inside = window.rect();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].rect.isEmpty())
            continue;
        if (!inside.contains(controls[i].rect))
            faults.push_back(describe(controls[i]) + QStringLiteral(" lies outside its window"));
        for (size_t j = i + 1; j < controls.size(); ++j) {
            if (controls[j].rect.isEmpty() || related(controls[i].widget, controls[j].widget))
                continue;
            if (controls[i].rect.intersects(controls[j].rect))
                faults.push_back(describe(controls[i]) + QStringLiteral(" overlaps ") + describe(controls[j]));
        }
    }
    return faults;
}
