// The key-capture dialogs (the key action's and the key-press condition's),
// one registration line per kind (DialogFactory.h). A kind without a line is
// edited in the generic form.
#include "editor/dialogs/DialogFactory.h"

namespace velkaro::editor {

void registerKeyDialogs(DialogFactory&) {}

}  // namespace velkaro::editor
