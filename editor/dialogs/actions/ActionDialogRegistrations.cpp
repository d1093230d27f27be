// The action dialogs and grid editors, one registration line per kind
// (DialogFactory.h). A kind without a line is edited in the generic form.
#include "editor/dialogs/DialogFactory.h"

namespace velkaro::editor {

void registerActionDialogs(DialogFactory&) {}

}  // namespace velkaro::editor
