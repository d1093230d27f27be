// The button condition's dialog: which button of which controller, and the
// exclusive hold. While it is open, pressing a button on player 1's left or
// right controller selects that controller and button.
#pragma once

#include "editor/dialogs/CUICondition.h"
#include "editor/dialogs/ControllerLists.h"

#include <string>

class QCheckBox;
class QComboBox;

namespace velkaro::editor {

class ButtonCondition;

class CButtonConditionDlg : public CUICondition {
    Q_OBJECT

public:
    CButtonConditionDlg(EditorContext& context, QWidget* parent);

    std::string controller = "P1L";
    std::string button = "1";
    std::string exclusiveHold = "false";

    void readFrom(const ButtonCondition& condition);
    void writeTo(ButtonCondition& condition) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnButtonPressed(int controller, uint16_t mask) override;
    QString helpTopicFor(int controlId) const override;

private:
    ControllerLists m_controllerLists;
    QComboBox* m_button;
    QCheckBox* m_exclusiveHold;
};

}  // namespace velkaro::editor
