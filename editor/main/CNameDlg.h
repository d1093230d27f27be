// The dialog for one name: binding groups (with the "Enabled" check box),
// executable names (with a file browse button) and window titles (with a
// button that picks another window's title). The caller sets the members
// before exec() and reads them after OK; Cancel changes nothing.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;

namespace velkaro::editor {

class CZVKEditBrowseCtrl;
class EditorServices;

class CNameDlg : public QDialog {
    Q_OBJECT

public:
    CNameDlg(EditorServices& services, QWidget* parent);

    // Shown selected in the box at start; after OK, the box's text.
    QString m_name = QStringLiteral("Group 1");
    // The check box starts checked when this is exactly "true"; after OK it
    // is "true" or "false" when the check box is shown, else unchanged.
    QString m_enabled;
    bool m_showEnabled = false;
    // Both set: the box gets a file browse button for "*.EXTENSION" files
    // first, then all files.
    QString m_filterDescription;
    QString m_fileExtension;
    // Without the two file texts: the box gets a window-title pick button.
    bool m_pickWindowTitle = false;

    CZVKEditBrowseCtrl* nameBox() const { return m_box; }
    QCheckBox* enabledBox() const { return m_enabledBox; }

    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    CZVKEditBrowseCtrl* m_box;
    QCheckBox* m_enabledBox;
    bool m_initialised = false;
};

}  // namespace velkaro::editor
