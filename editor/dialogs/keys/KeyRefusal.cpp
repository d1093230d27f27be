/*
 * Shows the invalid-key message over the dialog, with no icon; the caller's OK step returns
 * without closing the dialog.
 */
#include "editor/dialogs/keys/KeyRefusal.h"

#include "editor/main/EditorServices.h"

namespace velkaro::editor {

void refuseUnknownKey(EditorServices& services, QWidget* dialog) {
    services.showMessage(dialog, QStringLiteral("ERROR! Invalid Key"), QStringLiteral("Please enter a valid key"),
                         MessageIcon::None);
}

}  // namespace velkaro::editor
