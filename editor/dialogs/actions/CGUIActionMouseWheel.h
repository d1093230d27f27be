// "Mouse Scroll Wheel Action": the direction the wheel turns, Up or Down
// (Down exactly for "down").
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

class QRadioButton;

namespace velkaro::editor {

class MouseWheelAction;

class CGUIActionMouseWheel : public CUIAction {
    Q_OBJECT

public:
    CGUIActionMouseWheel(EditorContext& context, QWidget* parent);

    std::string direction;

    void readFrom(const MouseWheelAction& action);
    void writeTo(MouseWheelAction& action) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QRadioButton* m_up;
    QRadioButton* m_down;
};

}  // namespace velkaro::editor
