// What the key dialogs tell the user when OK finds a key name that the key
// tables do not know; the dialog stays open.
#pragma once

class QWidget;

namespace velkaro::editor {

class EditorServices;

void refuseUnknownKey(EditorServices& services, QWidget* dialog);

}  // namespace velkaro::editor
