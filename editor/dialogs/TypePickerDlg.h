// What the New Action and New Condition pickers share: a sorted drop-down
// list of type names, the description of the chosen type beside it, OK and
// Cancel; F1 opens the chosen type's help topic. The chosen name is kept as
// the list shows it (GetTypeName), so OK returns the shown name.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;

namespace velkaro::editor {

class EditorServices;

class TypePickerDlg : public QDialog {
    Q_OBJECT

public:
    std::string GetTypeName() const { return m_typeName; }
    QComboBox* typeBox() const { return m_typeBox; }

    void OnTypeSelChange();
    // F1: the help topic of the type shown in the list.
    void OnHelpInfo();

protected:
    struct Entry {
        std::string name;
        std::string description;
        std::string helpTopic;
    };

    TypePickerDlg(EditorServices& services, QWidget* parent, int typeBoxId, int descriptionId);

    // The list's names, sorted; `selected` is shown first.
    void setNames(std::vector<std::string> names, const std::string& selected);
    // The description and topic of a name; nothing when the picker has none.
    virtual std::optional<Entry> entryOf(const std::string& name) const = 0;
    void showEvent(QShowEvent* event) override;
    virtual void OnInitDialog() = 0;

    std::string m_typeName;

private:
    void UpdateDescription();

    EditorServices& m_services;
    QComboBox* m_typeBox;
    QPlainTextEdit* m_description;
    bool m_initialised = false;
};

}  // namespace velkaro::editor
