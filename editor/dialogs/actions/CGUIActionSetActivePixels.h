// "Set Active Pixels Action": the pointer's active area in pixels while the
// action is on, Horizontal and Vertical ("-1": the pointer's own).
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

namespace velkaro::editor {

class RuledNumberBox;
class SetActivePixelsAction;

class CGUIActionSetActivePixels : public CUIAction {
    Q_OBJECT

public:
    CGUIActionSetActivePixels(EditorContext& context, QWidget* parent);

    std::string horiz = "-1";
    std::string vert = "-1";

    void readFrom(const SetActivePixelsAction& action);
    void writeTo(SetActivePixelsAction& action) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    RuledNumberBox* m_horiz;
    RuledNumberBox* m_vert;
};

}  // namespace velkaro::editor
