// The mouse enabled condition's dialog: the condition has only the settings
// every condition shares, so the dialog is the base with its panel.
#pragma once

#include "editor/dialogs/CUICondition.h"

namespace velkaro::editor {

class MouseEnabledCondition;

class CGUIConditionMouseEnabled : public CUICondition {
    Q_OBJECT

public:
    CGUIConditionMouseEnabled(EditorContext& context, QWidget* parent);

    void readFrom(const MouseEnabledCondition&) {}
    void writeTo(MouseEnabledCondition&) const {}
};

}  // namespace velkaro::editor
