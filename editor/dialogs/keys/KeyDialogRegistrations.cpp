// The key-capture dialogs (the key action's and the key-press condition's),
// one registration line per kind (DialogFactory.h). A kind without a line is
// edited in the generic form.
#include "editor/dialogs/DialogFactory.h"
#include "editor/dialogs/keys/CGUIActionKeyPress.h"
#include "editor/dialogs/keys/CGUIConditionKeypress.h"
#include "editor/model/Conditions.h"
#include "editor/model/TextActions.h"

namespace velkaro::editor {

void registerKeyDialogs(DialogFactory& factory) {
    factory.addActionDialog<KeyPressAction, CGUIActionKeyPress>();
    factory.addConditionDialog<KeypressCondition, CGUIConditionKeypress>();
}

}  // namespace velkaro::editor
