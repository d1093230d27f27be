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

#include <QWidget>

class QCheckBox;

namespace velkaro::editor {

class RuledNumberBox;
class EditorServices;

class CSharedActionSettingsDlg : public QWidget {
    Q_OBJECT

public:
    CSharedActionSettingsDlg(EditorServices& services, QWidget* parent);

    // What the panel shows, and after ReadControls the result.
    ActionSettings m_settings;

    void UpdateControls();
    void ReadControls();
    // The repeat times into the texts; repeat and its box follow them.
    void UpdateRepeat();
    // F1 on one of the panel's controls: opens the common actions topic at
    // the control's anchor and returns true; false for any other control.
    bool OnHelpInfo(int controlId);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    EditorServices& m_services;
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
