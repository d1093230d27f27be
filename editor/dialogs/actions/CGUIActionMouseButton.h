// "Mouse Button Action": which mouse button the action holds down. A stored
// button the list does not know shows no item and stays as it is on OK.
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

class QComboBox;

namespace velkaro::editor {

class MouseButtonAction;

class CGUIActionMouseButton : public CUIAction {
    Q_OBJECT

public:
    CGUIActionMouseButton(EditorContext& context, QWidget* parent);

    std::string which = "left";

    void readFrom(const MouseButtonAction& action);
    void writeTo(MouseButtonAction& action) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QComboBox* m_which;
};

}  // namespace velkaro::editor
