// The trigger condition's dialog: the controller and an optional threshold
// of its own. While it is open (and a controller is out of its base),
// pulling a trigger of player 1 selects that hand, and with Custom Threshold
// checked the Threshold box follows the pulled trigger.
#pragma once

#include "editor/dialogs/CUICondition.h"
#include "editor/dialogs/ControllerLists.h"

#include <string>

class QCheckBox;

namespace velkaro::editor {

class RuledNumberBox;
class TriggerCondition;

class CGUIConditionTrigger : public CUICondition {
    Q_OBJECT

public:
    CGUIConditionTrigger(EditorContext& context, QWidget* parent);

    std::string controller = "P1L";
    // "-1": the engine's own threshold.
    std::string threshold = "-1";

    void readFrom(const TriggerCondition& condition);
    void writeTo(TriggerCondition& condition) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnControllerData(const _tavrinAllControllerData& frame) override;

private:
    void OnCustomThreshold();

    ControllerLists m_controllerLists;
    QCheckBox* m_customThreshold;
    RuledNumberBox* m_threshold;
};

}  // namespace velkaro::editor
