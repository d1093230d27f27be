// The binding dialog ("Binding"): a binding's name and its three flags,
// start disabled, toggle and hidden. It edits four texts of its own and
// knows nothing of the model: the bindings page sets them before exec() and
// reads them after OK; Cancel leaves them as they were.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace velkaro::editor {

class EditorServices;

class CGUIBinding : public QDialog {
    Q_OBJECT

public:
    CGUIBinding(EditorServices& services, QWidget* parent);

    // Set before exec(); the flags are "true" or "false".
    QString m_name = QStringLiteral("New Binding");
    QString m_startDisabled = QStringLiteral("false");
    QString m_toggle = QStringLiteral("false");
    QString m_hidden = QStringLiteral("false");

    QString GetName() const { return m_name; }
    QString GetHidden() const { return m_hidden; }
    QString GetStartDisabled() const { return m_startDisabled; }
    QString GetToggle() const { return m_toggle; }

    void OnBnClickedOk();
    // F1: the binding topic at the anchor of the control.
    void OnHelpInfo(int controlId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    EditorServices& m_services;
    QLineEdit* m_nameBox;
    QCheckBox* m_startDisabledBox;
    QCheckBox* m_toggleBox;
    QCheckBox* m_hiddenBox;
    bool m_initialised = false;
};

}  // namespace velkaro::editor
