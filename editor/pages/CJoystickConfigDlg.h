// The Joystick page ("Joystick" tab): the joystick configurations of the
// current game and binding group as icons captioned with their controller
// (the gamepad picture for the mouse-move mode, else the joystick), the
// settings of the selected one, and New and Delete. Each icon holds its own
// configuration, so what is shown, edited and deleted is always that one,
// whatever its controller text. It also offers a configuration when a
// joystick condition was added for a controller that has none.
#pragma once

#include "editor/main/EditorPage.h"
#include "gui/AnchoredLayout.h"

#include <string>

class QListWidget;
class QToolButton;
class QTreeWidget;

namespace velkaro::editor {

class EditorJoystickConfig;

class CJoystickConfigDlg : public EditorPage, public JoystickConfigOffer {
    Q_OBJECT

public:
    CJoystickConfigDlg(EditorContext& context, QWidget* parent);

    void SetGroup(EditorGame* game, const std::string& group) override;
    // Asks whether to set up a configuration for the condition's controller
    // when the game has none for it; true when the user said Yes and the
    // configuration dialog was shown.
    bool OfferJoystickConfig(CZVKCondition* condition) override;

    // Opens the configuration dialog for the group's configuration of the
    // controller, or for a new one when the group has none.
    void EditJoystickConfig(const std::string& controller);
    // Opens the dialog for the configuration of the icon at the position;
    // -1 (or no icon there) for a new configuration.
    void EditJoystickConfigAt(int position);
    void OnNewJoystickConfig() { EditJoystickConfigAt(-1); }
    void OnDeleteJoystickConfig();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    // The configuration of the icon, null when the position holds none.
    EditorJoystickConfig* configAt(int position) const;
    int positionOf(const EditorJoystickConfig* config) const;
    int markedPosition() const;
    void showSettings(const EditorJoystickConfig* config);
    // The dialog for the configuration, or for a new one (null) on the
    // controller.
    void editConfig(EditorJoystickConfig* config, const std::string& controller);

    EditorGame* m_game = nullptr;
    std::string m_group;
    AnchoredLayout m_layout;
    QListWidget* m_icons = nullptr;
    QTreeWidget* m_settings = nullptr;
    QToolButton* m_new = nullptr;
    QToolButton* m_delete = nullptr;
};

}  // namespace velkaro::editor
