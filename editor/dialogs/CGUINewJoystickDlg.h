// The joystick configuration dialog: name, controller (player and hand),
// joystick mode, dead zone and automatic key set of one configuration, and
// the mouse-move panel, shown only in the mouse-move mode. The caller sets
// the settings and the controllers other configurations of the group use
// before exec() and reads the settings after OK. OK refuses a controller
// that is taken and keeps the dialog open; Cancel changes nothing.
#pragma once

#include "editor/dialogs/JoystickSettings.h"

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velkaro::editor {

class CGuiJoystickConfigMouseMove;
class EditorServices;
class RuledNumberBox;

class CGUINewJoystickDlg : public QDialog {
    Q_OBJECT

public:
    CGUINewJoystickDlg(EditorServices& services, QWidget* parent);

    // Shown when the dialog opens; after OK, what it holds.
    JoystickSettings m_settings;
    // Controller texts the chosen controller must not equal.
    std::vector<std::string> m_takenControllers;

    void OnOK();

    // The dialog as laid down, in dialog units.
    static constexpr int kWidth = 340;
    static constexpr int kHeight = 224;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    // Shows the panel, or the "Auto Bind" list and its label.
    void showPanel(bool mouseMove);
    int markedModeItem() const;

    EditorServices& m_services;
    bool m_initialised = false;

    QListWidget* m_modes;
    QLineEdit* m_name;
    QComboBox* m_player;
    QComboBox* m_hand;
    RuledNumberBox* m_deadZone;
    QLabel* m_autoBindLabel;
    QComboBox* m_autoBind;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CGuiJoystickConfigMouseMove* m_panel = nullptr;
};

}  // namespace velkaro::editor
