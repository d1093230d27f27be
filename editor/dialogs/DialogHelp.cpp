#include "editor/dialogs/DialogHelp.h"

#include "gui/ControlIdentity.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace velkaro::editor {

void onHelpKey(QWidget* dialog, std::function<void(int controlId)> handler) {
    auto* help = new QAction(dialog);
    help->setObjectName(QStringLiteral("contextHelp"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(help, &QAction::triggered, dialog,
                     [dialog, handler = std::move(handler)] { handler(focusedControlId(dialog)); });
    dialog->addAction(help);
}

int focusedControlId(const QWidget* dialog) {
    int controlId = kStaticControlId;
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !dialog->isAncestorOf(focus) || !findControlId(focus, controlId)) return kStaticControlId;
    return controlId;
}

}  // namespace velkaro::editor
