// The three dialogs whose one setting is a pointer mode chosen from a list:
// "Toggle Mouse Mode Action" and "Set Mouse Mode Action" (the pointer modes;
// an unknown mode shows "wand") and "Toggle Mouse Absolute Action"
// (Absolute, Relative or Toggle; an unknown text shows Toggle). A mode from
// the file that the list does not know is stored as the item shown.
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

class QComboBox;

namespace velkaro::editor {

class MouseAbsoluteAction;
class SetMouseModeAction;
class ToggleMouseModeAction;
struct ChoiceList;

// What the three share: one list and the word it stores.
class ModeListDialog : public CUIAction {
    Q_OBJECT

public:
    std::string mode;

protected:
    ModeListDialog(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic,
                   const char* caption, const char* name, int controlId, const ChoiceList& choices);
    void OnInitDialog() override;
    void OnOK() override;

private:
    const ChoiceList& m_choices;
    QComboBox* m_list;
};

class CGUIActionToggleMouse : public ModeListDialog {
    Q_OBJECT

public:
    CGUIActionToggleMouse(EditorContext& context, QWidget* parent);
    void readFrom(const ToggleMouseModeAction& action);
    void writeTo(ToggleMouseModeAction& action) const;
};

class CGUIActionSetMouseMode : public ModeListDialog {
    Q_OBJECT

public:
    CGUIActionSetMouseMode(EditorContext& context, QWidget* parent);
    void readFrom(const SetMouseModeAction& action);
    void writeTo(SetMouseModeAction& action) const;
};

class CGUIActionToggleMouseAbsolute : public ModeListDialog {
    Q_OBJECT

public:
    CGUIActionToggleMouseAbsolute(EditorContext& context, QWidget* parent);
    void readFrom(const MouseAbsoluteAction& action);
    void writeTo(MouseAbsoluteAction& action) const;
};

}  // namespace velkaro::editor
