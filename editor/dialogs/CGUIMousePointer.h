// The mouse pointer dialog ("New Mouse Pointer", also when it edits): the
// pointer's controller (player and hand), mode and initial enabled state in
// the top row, and the tuning values in four mode panels shown one at a
// time beside the Mode Filter list, which chooses the panel without changing
// the mode. The owner puts the thirty values in before exec() and reads them
// after OK; Cancel changes nothing. F1 opens the mouse pointer help topic at
// the focused control's anchor.
#pragma once

#include "editor/dialogs/PointerModes.h"
#include "editor/dialogs/PointerValues.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace velkaro::editor {

class CMouseFreelookDlg;
class CMouseHybridDlg;
class CMouseMouselookDlg;
class CMouseWandDlg;
class EditorServices;
class PointerModePanel;

class CGUIMousePointer : public QDialog {
    Q_OBJECT

public:
    CGUIMousePointer(EditorServices& services, QWidget* parent);

    // The mode; an empty text becomes "wand".
    void SetMode(const std::string& mode) { m_values.setMode(mode); }
    // The thirty values: set before exec(), read after OK.
    PointerValues& values() { return m_values; }
    const PointerValues& values() const { return m_values; }

    // The Mode Filter entry clicked (-1: beside the entries).
    void OnClickModeFilter(int entry);
    void OnOK();
    // F1: the topic of the focused control.
    void OnHelpInfo();
    // The topic F1 opens for a control number (kNoControl: no control).
    std::string helpTopic(int controlId) const;
    static constexpr int kNoControl = -2;

    // The panel on screen (None when none is).
    PointerPanel shownPanel() const;

    // The dialog as laid down, in dialog units.
    static constexpr int kWidth = 390;
    static constexpr int kHeight = 348;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void showPanel(PointerPanel panel);
    PointerModePanel* panel(PointerPanel which) const;

    EditorServices& m_services;
    PointerValues m_values;
    bool m_initialised = false;
    bool m_filterClicking = false;

    QListWidget* m_modeFilter;
    QCheckBox* m_enabled;
    QComboBox* m_mode;
    QComboBox* m_player;
    QComboBox* m_hand;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CMouseWandDlg* m_wand = nullptr;
    CMouseMouselookDlg* m_mouselook = nullptr;
    CMouseFreelookDlg* m_freelook = nullptr;
    CMouseHybridDlg* m_hybrid = nullptr;
};

}  // namespace velkaro::editor
