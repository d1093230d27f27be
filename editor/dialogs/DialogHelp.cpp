#include "editor/dialogs/DialogHelp.h"

#include "gui/ControlIdentity.h"

#include <QKeyEvent>
#include <QWidget>

namespace velkaro::editor {
namespace {

// Sees F1 when the control with the focus leaves it to the dialog (no
// control of the editor's dialogs takes F1 for itself).
class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QWidget* dialog, std::function<void(int)> handler)
        : QObject(dialog), dialog_(dialog), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            handler_(focusedControlId(dialog_));
            return true;
        }
        return false;
    }

private:
    QWidget* dialog_;
    std::function<void(int)> handler_;
};

}  // namespace

void onHelpKey(QWidget* dialog, std::function<void(int controlId)> handler) {
    dialog->installEventFilter(new HelpKeyFilter(dialog, std::move(handler)));
}

int focusedControlId(const QWidget* dialog) {
    int controlId = kStaticControlId;
    // The dialog's focus child, which is the focus widget while it is active.
    const QWidget* focus = dialog->focusWidget();
    if (!focus || !findControlId(focus, controlId)) return kStaticControlId;
    return controlId;
}

}  // namespace velkaro::editor
