// "Type String Action": the string typed, on a second row whether Enter
// follows it (Auto Enter), the pause between characters (Type Interval, ms)
// and the key that opens the game's chat first (Chat Key). Texts are stored
// as typed.
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

class QCheckBox;
class QLineEdit;

namespace velkaro::editor {

class RuledNumberBox;
class TypeStringAction;

class CGUIActionTypeString : public CUIAction {
    Q_OBJECT

public:
    CGUIActionTypeString(EditorContext& context, QWidget* parent);

    std::string string;
    std::string auto_enter = "true";
    std::string interval = "20";
    std::string chat_key;

    void readFrom(const TypeStringAction& action);
    void writeTo(TypeStringAction& action) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QLineEdit* m_string;
    QCheckBox* m_autoEnter;
    RuledNumberBox* m_interval;
    QLineEdit* m_chatKey;
};

}  // namespace velkaro::editor
