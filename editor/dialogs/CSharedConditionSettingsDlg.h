// The "Advanced Settings" panel of every condition dialog: the six settings
// that every condition shares (ConditionSettings.h). UpdateControls shows
// the texts; ReadControls (on OK) takes them back from the controls. Enter
// pressed on the panel's controls does not end the dialog; Escape cancels it
// as anywhere else.
#pragma once

#include "editor/dialogs/ConditionSettings.h"
#include "editor/dialogs/SharedSettingsPanel.h"

class QCheckBox;
class QComboBox;

namespace velkaro::editor {

class RuledNumberBox;
class EditorContext;

class CSharedConditionSettingsDlg : public SharedSettingsPanel {
    Q_OBJECT

public:
    CSharedConditionSettingsDlg(EditorContext& context, QWidget* parent);

    // What the panel shows, and after ReadControls the result.
    ConditionSettings m_settings;

    void UpdateControls() override;
    void ReadControls() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    EditorContext& m_context;
    QComboBox* m_filter;
    RuledNumberBox* m_doubleTapTime;
    RuledNumberBox* m_holdDuration;
    QCheckBox* m_hidden;
    QCheckBox* m_inverted;
    QCheckBox* m_doubleTap;
};

}  // namespace velkaro::editor
