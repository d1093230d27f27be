/*
 * Three dialogs share ModeListDialog, which builds one list from a ChoiceList and carries the
 * public mode word. readFrom fills mode from the action, OnInitDialog shows it in the list, OnOK
 * reads it back, and writeTo stores it. The subclasses differ only in title, help topic, caption,
 * control name and id, choices, and the getter and setter of their action.
 */
#include "editor/dialogs/actions/PointerModeDialogs.h"

#include "editor/dialogs/actions/ActionChoices.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

#include <QComboBox>

namespace velkaro::editor {

ModeListDialog::ModeListDialog(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic,
                               const char* caption, const char* name, int controlId, const ChoiceList& choices)
    : CUIAction(context, parent, title, helpTopic), m_choices(choices) {
    OwnSettingsGrid grid(ownArea());
    // The list goes at row 0, column 0 and is the dialog's only control of its own.
    m_list = grid.addList(0, 0, caption, name, controlId, choices);
    grid.finish();
}

void ModeListDialog::OnInitDialog() {
    CUIAction::OnInitDialog();
    // The base setup runs first, and only then does the stored mode pick the list's item.
    showChoice(m_list, m_choices, mode);
}

void ModeListDialog::OnOK() {
    // mode is updated before the base OnOK runs. When no item is shown, mode keeps the word it
    // had.
    mode = chosenWord(m_list, m_choices, mode);
    CUIAction::OnOK();
}

CGUIActionToggleMouse::CGUIActionToggleMouse(EditorContext& context, QWidget* parent)
    : ModeListDialog(context, parent, QStringLiteral("Toggle Mouse Mode Action"),
                     QStringLiteral("ZVK_File_Actions_ToggleMouseMode.htm"), "Mouse Mode", "mouseMode",
                     actionids::kMouseMode, mouseModeChoices()) {}

void CGUIActionToggleMouse::readFrom(const ToggleMouseModeAction& action) { mode = action.getToggleMode(); }
void CGUIActionToggleMouse::writeTo(ToggleMouseModeAction& action) const { action.setToggleMode(mode); }

// Shares caption, control name and id with Toggle Mouse Mode; only the title, the topic and the
// action's accessors differ.
CGUIActionSetMouseMode::CGUIActionSetMouseMode(EditorContext& context, QWidget* parent)
    : ModeListDialog(context, parent, QStringLiteral("Set Mouse Mode Action"),
                     QStringLiteral("ZVK_File_Actions_SetMouseMode.htm"), "Mouse Mode", "mouseMode",
                     actionids::kMouseMode, mouseModeChoices()) {}

void CGUIActionSetMouseMode::readFrom(const SetMouseModeAction& action) { mode = action.getMode(); }
void CGUIActionSetMouseMode::writeTo(SetMouseModeAction& action) const { action.setMode(mode); }

CGUIActionToggleMouseAbsolute::CGUIActionToggleMouseAbsolute(EditorContext& context, QWidget* parent)
    : ModeListDialog(context, parent, QStringLiteral("Toggle Mouse Absolute Action"),
                     QStringLiteral("ZVK_File_Actions_MouseToggleAbsolute.htm"), "Mode", "absoluteMode",
                     actionids::kAbsoluteMode, absoluteModeChoices()) {}

void CGUIActionToggleMouseAbsolute::readFrom(const MouseAbsoluteAction& action) { mode = action.getMode(); }
void CGUIActionToggleMouseAbsolute::writeTo(MouseAbsoluteAction& action) const { action.setMode(mode); }

}  // namespace velkaro::editor
