// The "Advanced Settings" panel of every action dialog: the nine settings
// that every action shares (ActionSettings.h). UpdateControls shows the
// texts; ReadControls (on OK) takes them back from the controls. The Repeat
// box cannot be clicked: it shows whether a repeat time is set, and follows
// the two repeat times when they are left or stepped with their arrows.
//
// Enter and Escape pressed on the panel's controls neither confirm nor
// cancel the dialog.
#pragma once

#include "editor/dialogs/ActionSettings.h"
#include "editor/dialogs/SharedSettingsPanel.h"

class QCheckBox;

namespace velkaro::editor {

class RuledNumberBox;
class EditorServices;

class CSharedActionSettingsDlg : public SharedSettingsPanel {
    Q_OBJECT

public:
    CSharedActionSettingsDlg(EditorServices& services, QWidget* parent);

    // What the panel shows, and after ReadControls the result.
    ActionSettings m_settings;

    void UpdateControls() override;
    void ReadControls() override;
    // The repeat times into the texts; repeat and its box follow them.
    void UpdateRepeat();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCheckBox* m_onOnly;
    QCheckBox* m_offOnly;
    RuledNumberBox* m_delayOn;
    RuledNumberBox* m_delayOff;
    RuledNumberBox* m_disableTime;
    RuledNumberBox* m_repeatOn;
    RuledNumberBox* m_repeatOff;
    QCheckBox* m_repeat;
    RuledNumberBox* m_autoOff;
};

}  // namespace velkaro::editor
