// Base of every condition dialog. It carries the six settings that every
// condition shares and shows them in its "Advanced Settings" panel
// (CSharedConditionSettingsDlg) below the subclass's own controls, above OK
// and Cancel. While it is open it reads the controllers every 5 ms on a
// GUI-thread timer (ControllerPoller.h) and tells the subclass about every
// frame (OnControllerData) and every button that has just gone down
// (OnButtonPressed), so that a dialog can fill itself in from what the user
// does with a controller. With no controllers (or a setup in progress)
// nothing is reported and the dialog works from its controls alone.
//
// How a condition dialog is written (the condition dialogs live in
// conditions/, the key-press dialog in keys/):
//
//   class CGUIConditionTrigger : public CUICondition {
//   public:
//       CGUIConditionTrigger(EditorContext& context, QWidget* parent)
//           : CUICondition(context, parent, "Trigger Condition", "ZVK_File_Conditions_Trigger.htm") {
//           ... build the own controls in ownArea() (give it a layout) ...
//       }
//       std::string controller = "P1L", threshold = "-1";  // own texts, with their defaults
//       void readFrom(const TriggerCondition& condition);  // own texts from a condition (editing)
//       void writeTo(TriggerCondition& condition) const;   // own texts into the condition (after OK)
//   protected:
//       void OnInitDialog() override;  // CUICondition::OnInitDialog() first, then the own controls
//       void OnOK() override;          // own texts from the controls, then CUICondition::OnOK()
//       void OnControllerData(const _tavrinAllControllerData& frame) override;  // live input
//   };
//
// and one registration line in conditions/ConditionDialogRegistrations.cpp:
//   factory.addConditionDialog<TriggerCondition, CGUIConditionTrigger>();
// The factory (DialogFactory.h) seeds the dialog from the condition when
// editing (UpdateCommonSettings, then readFrom), runs it, and after OK
// writes the own texts (writeTo) and the panel's six texts into the
// condition. A new condition's dialog opens with the dialog's own defaults.
#pragma once

#include "editor/dialogs/ConditionSettings.h"
#include "editor/dialogs/ControllerPoller.h"
#include "editor/dialogs/SharedSettingsDialog.h"

#include <QTimer>

#include <array>

namespace velkaro::editor {

class CSharedConditionSettingsDlg;
class CZVKCondition;

class CUICondition : public SharedSettingsDialog, private ControllerListener {
    Q_OBJECT

public:
    static constexpr int kCaptureIntervalMs = 5;

    // The six texts the panel starts from: the defaults, or the condition's.
    ConditionSettings m_settings;
    void UpdateCommonSettings(const CZVKCondition& condition);

    CSharedConditionSettingsDlg* panel() const;

    // One tick of live input (the capture timer runs it every 5 ms).
    void OnTimer();
    bool isCapturing() const { return m_captureTimer.isActive(); }

    void done(int result) override;

protected:
    CUICondition(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic);

    // Runs once, when the dialog is first shown: the capture timer starts
    // and the panel shows the six texts. Subclasses call it first.
    void OnInitDialog() override;
    // OK: capture stops, the panel stores its controls, the dialog ends with
    // OK. Subclasses store their own texts first, then call it.
    void OnOK() override;

    // Live input: a button of controller 0 (player 1 left) or 1 (player 1
    // right) has just gone down; a new frame while capture is possible.
    virtual void OnButtonPressed(int controller, uint16_t mask);
    virtual void OnControllerData(const _tavrinAllControllerData& frame);
    void stopCapture() { m_captureTimer.stop(); }

    // A value per hand of player 1 that dialogs may keep (the trigger dialog
    // keeps each hand's latest trigger value); the base never reads it.
    std::array<float, 2> m_handValues{};

private:
    void onControllerData(const _tavrinAllControllerData& frame) override { OnControllerData(frame); }
    void onButtonPressed(int controller, uint16_t mask) override { OnButtonPressed(controller, mask); }

    QTimer m_captureTimer;
    ControllerPoller m_poller;
};

}  // namespace velkaro::editor
