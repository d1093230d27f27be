#include "editor/dialogs/conditions/CGUIConditionMouseEnabled.h"

namespace velkaro::editor {

CGUIConditionMouseEnabled::CGUIConditionMouseEnabled(EditorContext& context, QWidget* parent)
    : CUICondition(context, parent, QStringLiteral("Mouse Enabled Condition"),
                   QStringLiteral("ZVK_File_Conditions_MouseEnabled.htm")) {
    setObjectName(QStringLiteral("MouseEnabledConditionDialog"));
    // Nothing of its own to type into: Enter is OK.
    setEnterPressesOk(true);
}

}  // namespace velkaro::editor
