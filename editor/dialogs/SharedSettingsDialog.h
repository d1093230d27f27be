// Base of the action and condition dialogs (CUIAction, CUICondition): the
// subclass's own controls on top, the shared "Advanced Settings" panel below
// them, OK and Cancel at the bottom. It runs OnInitDialog once, when the
// dialog is first shown, and answers F1 from the panel first, then from the
// dialog's own topic.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace velkaro::editor {

class EditorContext;
class SharedSettingsPanel;

class SharedSettingsDialog : public QDialog {
    Q_OBJECT

public:
    QPushButton* okButton() const { return m_ok; }

    // F1: the panel's topic for its controls, else the dialog's.
    void OnHelpInfo(int controlId);

protected:
    // How the subclass names the dialog and its OK button, makes its panel
    // (a child of the dialog, made before OK and Cancel so that Tab reaches
    // the panel's controls before them), and whether its first own control
    // takes the focus when the dialog is first shown.
    struct Frame {
        const char* objectName;
        const char* okCaption;
        SharedSettingsPanel* (*makePanel)(EditorContext& context, QWidget* dialog);
        bool focusOwnControls;
    };

    // title: the window's title; helpTopic: the page F1 opens for the
    // dialog's own controls.
    SharedSettingsDialog(EditorContext& context, QWidget* parent, const Frame& frame, const QString& title,
                         const QString& helpTopic);

    // Where the subclass puts its own controls; hidden while it has no
    // layout or children.
    QWidget* ownArea() const { return m_ownArea; }
    SharedSettingsPanel* settingsPanel() const { return m_panel; }
    // Dialogs with settings of their own keep Enter from ending them (the
    // default); dialogs without make OK the button Enter presses.
    void setEnterPressesOk(bool pressesOk);

    // Runs once, when the dialog is first shown (after the own controls have
    // taken the focus, for the dialogs whose frame asks for it).
    virtual void OnInitDialog() = 0;
    // OK: the panel stores its controls, the dialog ends with OK. Subclasses
    // store their own texts first, then call it.
    virtual void OnOK();
    // The help topic of a control of the dialog's own (not the panel's).
    virtual QString helpTopicFor(int controlId) const;

    EditorContext& context() const { return m_context; }
    void showEvent(QShowEvent* event) override;

private:
    EditorContext& m_context;
    QString m_helpTopic;
    QWidget* m_ownArea;
    SharedSettingsPanel* m_panel;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_focusOwnControls;
    bool m_initialised = false;
};

}  // namespace velkaro::editor
