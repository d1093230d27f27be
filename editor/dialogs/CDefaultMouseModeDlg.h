// The "Default Mouse Pointer Mode" dialog: asks for the mode of a mouse
// pointer about to be created. OK takes the chosen item's mode text; Esc and
// the close box cancel (there is no Cancel button).
#pragma once

#include <QDialog>
#include <string>

class QComboBox;

namespace velkaro::editor {

class CDefaultMouseModeDlg : public QDialog {
    Q_OBJECT

public:
    explicit CDefaultMouseModeDlg(QWidget* parent);

    // The mode shown on opening; after OK, the chosen mode.
    std::string GetMode() const { return m_mode; }
    void setMode(const std::string& mode) { m_mode = mode; }

    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string m_mode = "mouselook";
    QComboBox* m_modes;
    bool m_initialised = false;
};

}  // namespace velkaro::editor
