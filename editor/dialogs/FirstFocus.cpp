#include "editor/dialogs/FirstFocus.h"

#include <QWidget>

namespace velkaro::editor {

void focusFirstControlIn(QWidget* area) {
    // The focus chain runs through the window's controls in the order they
    // were made; the area's come in the same order.
    QWidget* window = area->window();
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (area->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace velkaro::editor
