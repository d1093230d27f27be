// The Delete Binding Group dialog: delete the group with everything in it,
// or move its contents to another group (named in the target box).
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

namespace velkaro::editor {

class CGUIDeleteBindingGroupDlg : public QDialog {
    Q_OBJECT

public:
    explicit CGUIDeleteBindingGroupDlg(QWidget* parent);

    // Set by the caller: the group's name ("" for the default group).
    QString m_groupName;
    // After OK: the chosen item in lower case ("delete binding group" or
    // "move binding group to group").
    QString m_choice;
    // After OK, when the choice is not to delete: the target box's text.
    QString m_targetGroup;

    QComboBox* choiceList() const { return m_choices; }
    QLineEdit* targetBox() const { return m_target; }

    void OnSelChange();
    void OnOK();

    static QString deleteChoice() { return QStringLiteral("delete binding group"); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    QComboBox* m_choices;
    QLineEdit* m_target;
    bool m_initialised = false;
};

}  // namespace velkaro::editor
