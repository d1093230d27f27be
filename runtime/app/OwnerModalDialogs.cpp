#include "runtime/app/OwnerModalDialogs.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

bool OwnerModalDialogs::eventFilter(QObject* watched, QEvent* event)
{
    // A window's show event comes before the window is shown on the screen,
    // where its modality takes effect.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->windowModality() == Qt::ApplicationModal &&
            widget->parentWidget() != nullptr) {
            widget->setWindowModality(Qt::WindowModal);
            // The widget passes a new modality on to its window only when it
            // was not modal before: the window is told directly.
            if (QWindow* window = widget->windowHandle())
                window->setModality(Qt::WindowModal);
        }
    }
    return QObject::eventFilter(watched, event);
}
