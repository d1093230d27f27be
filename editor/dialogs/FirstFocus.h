// The first focus of the dialogs built from a base: the base makes its own
// controls (a settings panel, OK, Cancel) before the subclass makes its, so
// the subclass's controls would not get the first focus. Tab still goes
// round in order: the subclass's controls, the panel, OK and Cancel.
#pragma once

class QWidget;

namespace velkaro::editor {

// The first control inside `area` that Tab reaches takes the focus; nothing
// when the area has none.
void focusFirstControlIn(QWidget* area);

}  // namespace velkaro::editor
