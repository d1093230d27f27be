// "Adjust Filter Action": which end of the position filter the action moves
// (Near or Far; Near exactly for "near") and which way (Up or Down; Up
// exactly for "up").
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

class QRadioButton;

namespace velkaro::editor {

class AdjustFilterAction;

class CGUIActionAdjustFilter : public CUIAction {
    Q_OBJECT

public:
    CGUIActionAdjustFilter(EditorContext& context, QWidget* parent);

    std::string near_or_far = "near";
    std::string up_or_down = "up";

    void readFrom(const AdjustFilterAction& action);
    void writeTo(AdjustFilterAction& action) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QRadioButton* m_near;
    QRadioButton* m_far;
    QRadioButton* m_up;
    QRadioButton* m_down;
};

}  // namespace velkaro::editor
