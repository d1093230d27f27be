// F1 in the editor's dialogs. Each dialog answers F1 itself (the main
// window's F1 does not reach a modal dialog): the handler learns the control
// number of the control with the focus and opens its topic through the
// editor's help service.
#pragma once

#include <functional>

class QWidget;

namespace velkaro::editor {

// Calls the handler on F1 anywhere in the dialog with the control number of
// the focused control or of its nearest numbered parent (kStaticControlId
// when there is none).
void onHelpKey(QWidget* dialog, std::function<void(int controlId)> handler);

// The control number of the dialog's focused control, as above.
int focusedControlId(const QWidget* dialog);

}  // namespace velkaro::editor
