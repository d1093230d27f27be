// Base of every action dialog. It carries the nine settings that every
// action shares and shows them in its "Advanced Settings" panel
// (CSharedActionSettingsDlg) below the subclass's own controls, above OK and
// Cancel. The subclass shows and stores only its own settings.
//
// How an action dialog is written (the action dialogs live in actions/, the
// key dialog in keys/):
//
//   class CGUIActionMouseWheel : public CUIAction {
//   public:
//       CGUIActionMouseWheel(EditorContext& context, QWidget* parent)
//           : CUIAction(context, parent, "Mouse Scroll Wheel Action", "ZVK_File_Actions_MouseWheel.htm") {
//           ... build the own controls in ownArea() (give it a layout) ...
//       }
//       std::string direction;                               // own texts, with their defaults
//       void readFrom(const MouseWheelAction& action);       // own texts from an action (editing)
//       void writeTo(MouseWheelAction& action) const;        // own texts into the action (after OK)
//   protected:
//       void OnInitDialog() override;  // CUIAction::OnInitDialog() first, then the own controls
//       void OnOK() override;          // own texts from the controls, then CUIAction::OnOK()
//   };
//
// and one registration line in actions/ActionDialogRegistrations.cpp:
//   factory.addActionDialog<MouseWheelAction, CGUIActionMouseWheel>();
// The factory (DialogFactory.h) seeds the dialog from the action when
// editing (UpdateCommonSettings, then readFrom), runs it, and after OK
// writes the own texts (writeTo) and the panel's nine texts into the action.
// A new action's dialog opens with the dialog's own defaults.
#pragma once

#include "editor/dialogs/ActionSettings.h"
#include "editor/dialogs/SharedSettingsDialog.h"

namespace velkaro::editor {

class CSharedActionSettingsDlg;
class CZVKAction;

class CUIAction : public SharedSettingsDialog {
    Q_OBJECT

public:
    // The nine texts the panel starts from: the defaults, or the action's.
    ActionSettings m_settings;
    void UpdateCommonSettings(const CZVKAction& action);

    // The panel; after OK it holds the nine texts to store.
    CSharedActionSettingsDlg* panel() const;

protected:
    // title: the window's title; helpTopic: the page F1 opens for the
    // dialog's own controls. The first own control takes the focus.
    CUIAction(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic);

    // Runs once, when the dialog is first shown: the panel shows the nine
    // texts. Subclasses call it first, then fill their own controls.
    void OnInitDialog() override;
};

}  // namespace velkaro::editor
