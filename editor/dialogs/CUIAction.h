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

#include <QDialog>
#include <QString>

class QPushButton;

namespace velkaro::editor {

class CSharedActionSettingsDlg;
class CZVKAction;
class EditorContext;

class CUIAction : public QDialog {
    Q_OBJECT

public:
    // The nine texts the panel starts from: the defaults, or the action's.
    ActionSettings m_settings;
    void UpdateCommonSettings(const CZVKAction& action);

    // The panel; after OK it holds the nine texts to store.
    CSharedActionSettingsDlg* panel() const { return m_panel; }
    QPushButton* okButton() const { return m_ok; }

    // F1: the panel's topic for its controls, else the dialog's.
    void OnHelpInfo(int controlId);

protected:
    // title: the window's title; helpTopic: the page F1 opens for the
    // dialog's own controls.
    CUIAction(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic);

    // Where the subclass puts its own controls; hidden while it has no
    // layout or children.
    QWidget* ownArea() const { return m_ownArea; }
    // Dialogs with settings of their own keep Enter from ending them (the
    // default); dialogs without make OK the button Enter presses.
    void setEnterPressesOk(bool pressesOk);

    // Runs once, when the dialog is first shown: the panel shows the nine
    // texts. Subclasses call it first, then fill their own controls.
    virtual void OnInitDialog();
    // OK: the panel stores its controls, the dialog ends with OK. Subclasses
    // store their own texts first, then call it.
    virtual void OnOK();
    // The help topic of a control of the dialog's own (not the panel's).
    virtual QString helpTopicFor(int controlId) const;

    EditorContext& context() const { return m_context; }
    void showEvent(QShowEvent* event) override;

private:
    EditorContext& m_context;
    QString m_helpTopic;
    QWidget* m_ownArea;
    CSharedActionSettingsDlg* m_panel;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_initialised = false;
};

}  // namespace velkaro::editor
