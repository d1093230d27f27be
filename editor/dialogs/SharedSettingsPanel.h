// Base of the "Advanced Settings" panels of the action and condition dialogs
// (CSharedActionSettingsDlg, CSharedConditionSettingsDlg): a titled group that
// fills the panel, its grid for the subclass's controls, and F1 on those
// controls answered from a table of anchors into the panel's help topic.
#pragma once

#include <QString>
#include <QWidget>

#include <span>

class QGridLayout;

namespace velkaro::editor {

class EditorServices;

class SharedSettingsPanel : public QWidget {
    Q_OBJECT

public:
    // F1 on one of the panel's controls: opens the panel's topic at the
    // control's anchor and returns true; false for any other control.
    bool OnHelpInfo(int controlId);

    // Shows the panel's texts in its controls; takes them back (on OK).
    virtual void UpdateControls() = 0;
    virtual void ReadControls() = 0;

    // A control of the panel and its anchor in the topic; an up-down shares
    // its box's anchor.
    struct HelpAnchor {
        int control;
        const char* anchor;
    };

protected:
    SharedSettingsPanel(EditorServices& services, QWidget* parent, const char* objectName, const char* helpTopic,
                        std::span<const HelpAnchor> anchors);

    // The group's grid, where the subclass lays its controls.
    QGridLayout* grid() const { return m_grid; }
    QWidget* group() const { return m_group; }

private:
    EditorServices& m_services;
    QString m_helpTopic;
    std::span<const HelpAnchor> m_anchors;
    QWidget* m_group;
    QGridLayout* m_grid;
};

}  // namespace velkaro::editor
