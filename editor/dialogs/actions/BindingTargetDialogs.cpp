/*
 * The shared base lays out a name box, plus a Duration box for the disabling kinds. OnInitDialog
 * copies the public name and duration fields into the boxes through shownText, and OnOK copies
 * them back through storedText before the base class's OnOK runs. Each subclass gives only its
 * title, help topic, caption and whether a duration is shown. Its readFrom and writeTo move values
 * between the model action and those fields, so readFrom's values are what OnInitDialog shows and
 * OnOK leaves behind what writeTo copies out.
 */
#include "editor/dialogs/actions/BindingTargetDialogs.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/ActionNumberRules.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

#include <QLineEdit>

namespace velkaro::editor {

BindingTargetDialog::BindingTargetDialog(EditorContext& context, QWidget* parent, const QString& title,
                                         const QString& helpTopic, const char* nameCaption, bool withDuration)
    : CUIAction(context, parent, title, helpTopic) {
    // Every row is added before finish() is called.
    OwnSettingsGrid grid(ownArea());
    m_name = grid.addText(0, 0, nameCaption, "bindingName", actionids::kBindingName, 2);
    if (withDuration) {
        m_duration = grid.addNumber(1, 0, "Duration", "duration", actionids::kDuration, actionrules::kDisableDuration);
        // Keeps typed text, so a typed duration is stored exactly as typed while the arrows still
        // step by whole units.
        m_duration->setKeepsTypedText(true);
    }
    grid.finish();
}

void BindingTargetDialog::OnInitDialog() {
    // The base class's OnInitDialog runs first, before the boxes are filled.
    CUIAction::OnInitDialog();
    m_name->setText(shownText(name));
    // Without a Duration box, the duration field stays at its default "-1" and is never shown.
    if (m_duration) m_duration->setText(shownText(duration));
}

void BindingTargetDialog::OnOK() {
    // storedText also receives the current value along with the box's text.
    name = storedText(m_name->text(), name);
    if (m_duration) duration = storedText(m_duration->text(), duration);
    // Fields are updated before the base class's OnOK, so whatever that call does sees the new
    // values.
    CUIAction::OnOK();
}

CGUIActionEnableBinding::CGUIActionEnableBinding(EditorContext& context, QWidget* parent)
    : BindingTargetDialog(context, parent, QStringLiteral("Enable Binding Action"),
                          QStringLiteral("ZVK_File_Actions_EnableBinding.htm"), "Binding Name", false) {}

// Enable, Reset and Enable Group read and write only the name; their duration field is left
// unused.
void CGUIActionEnableBinding::readFrom(const EnableByNameAction& action) { name = action.getName(); }
void CGUIActionEnableBinding::writeTo(EnableByNameAction& action) const { action.setName(name); }

CGUIActionDisableBinding::CGUIActionDisableBinding(EditorContext& context, QWidget* parent)
    : BindingTargetDialog(context, parent, QStringLiteral("Disable Binding Action"),
                          QStringLiteral("ZVK_File_Actions_DisableBinding.htm"), "Binding Name", true) {}

void CGUIActionDisableBinding::readFrom(const DisableByNameAction& action) {
    name = action.getName();
    duration = action.getDuration();
}

// Name and duration are both written back as they were stored.
void CGUIActionDisableBinding::writeTo(DisableByNameAction& action) const {
    action.setName(name);
    action.setDuration(duration);
}

CGUIActionResetBinding::CGUIActionResetBinding(EditorContext& context, QWidget* parent)
    : BindingTargetDialog(context, parent, QStringLiteral("Reset Binding Action"),
                          QStringLiteral("ZVK_File_Actions_ResetBinding.htm"), "Binding Name", false) {}

void CGUIActionResetBinding::readFrom(const ResetBindingAction& action) { name = action.getName(); }
void CGUIActionResetBinding::writeTo(ResetBindingAction& action) const { action.setName(name); }

CGUIActionEnableBindingGroup::CGUIActionEnableBindingGroup(EditorContext& context, QWidget* parent)
    : BindingTargetDialog(context, parent, QStringLiteral("Enable Binding Group Action"),
                          QStringLiteral("ZVK_File_Actions_EnableBindingGroup.htm"), "Binding Group Name", false) {}

void CGUIActionEnableBindingGroup::readFrom(const EnableBindingGroupAction& action) { name = action.getName(); }
void CGUIActionEnableBindingGroup::writeTo(EnableBindingGroupAction& action) const { action.setName(name); }

CGUIActionDisableBindingGroup::CGUIActionDisableBindingGroup(EditorContext& context, QWidget* parent)
    : BindingTargetDialog(context, parent, QStringLiteral("Disable Binding Group Action"),
                          QStringLiteral("ZVK_File_Actions_DisableBindingGroup.htm"), "Binding Group Name", true) {}

void CGUIActionDisableBindingGroup::readFrom(const DisableBindingGroupAction& action) {
    name = action.getName();
    duration = action.getDuration();
}

void CGUIActionDisableBindingGroup::writeTo(DisableBindingGroupAction& action) const {
    action.setName(name);
    action.setDuration(duration);
}

}  // namespace velkaro::editor
