// The dialogs of the actions that name a binding or a binding group:
// "Enable Binding Action", "Reset Binding Action" and "Enable Binding Group
// Action" (the name), "Disable Binding Action" and "Disable Binding Group
// Action" (the name and, on a second row, how long; "-1" until enabled
// again). Every text is stored as typed, also a name that names nothing; the
// Duration's arrows step whole milliseconds.
#pragma once

#include "editor/dialogs/CUIAction.h"

#include <string>

class QLineEdit;

namespace velkaro::editor {

class DisableBindingGroupAction;
class DisableByNameAction;
class EnableBindingGroupAction;
class EnableByNameAction;
class ResetBindingAction;
class RuledNumberBox;

// What the five share: the name and the optional duration.
class BindingTargetDialog : public CUIAction {
    Q_OBJECT

public:
    std::string name;
    // Shown only by the disabling kinds.
    std::string duration = "-1";

protected:
    BindingTargetDialog(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic,
                        const char* nameCaption, bool withDuration);
    void OnInitDialog() override;
    void OnOK() override;

private:
    QLineEdit* m_name;
    RuledNumberBox* m_duration = nullptr;
};

class CGUIActionEnableBinding : public BindingTargetDialog {
    Q_OBJECT

public:
    CGUIActionEnableBinding(EditorContext& context, QWidget* parent);
    void readFrom(const EnableByNameAction& action);
    void writeTo(EnableByNameAction& action) const;
};

class CGUIActionDisableBinding : public BindingTargetDialog {
    Q_OBJECT

public:
    CGUIActionDisableBinding(EditorContext& context, QWidget* parent);
    void readFrom(const DisableByNameAction& action);
    void writeTo(DisableByNameAction& action) const;
};

class CGUIActionResetBinding : public BindingTargetDialog {
    Q_OBJECT

public:
    CGUIActionResetBinding(EditorContext& context, QWidget* parent);
    void readFrom(const ResetBindingAction& action);
    void writeTo(ResetBindingAction& action) const;
};

class CGUIActionEnableBindingGroup : public BindingTargetDialog {
    Q_OBJECT

public:
    CGUIActionEnableBindingGroup(EditorContext& context, QWidget* parent);
    void readFrom(const EnableBindingGroupAction& action);
    void writeTo(EnableBindingGroupAction& action) const;
};

class CGUIActionDisableBindingGroup : public BindingTargetDialog {
    Q_OBJECT

public:
    CGUIActionDisableBindingGroup(EditorContext& context, QWidget* parent);
    void readFrom(const DisableBindingGroupAction& action);
    void writeTo(DisableBindingGroupAction& action) const;
};

}  // namespace velkaro::editor
