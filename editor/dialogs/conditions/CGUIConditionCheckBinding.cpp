/*
 * Edits a binding check condition's name and interval as texts. readFrom and writeTo copy them
 * from and to BindingCheckCondition. OnInitDialog shows them, and OnOK stores the boxes' texts
 * back through storedText, with the earlier value as the stored text.
 */
#include "editor/dialogs/conditions/CGUIConditionCheckBinding.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "editor/dialogs/conditions/ConditionControls.h"
#include "editor/model/Conditions.h"
#include "gui/ControlIdentity.h"

#include <QLineEdit>

namespace velkaro::editor {
namespace {

// The arrows step the whole number within 0 to 32767; typed text stands as
// typed.
constexpr NumberFieldRule kIntervalRule{1.0f, {0.0f, 32767.0f}, {0.0f, 0.0f}, false, nullptr, nullptr};

}  // namespace

CGUIConditionCheckBinding::CGUIConditionCheckBinding(EditorContext& context, QWidget* parent)
    : CUICondition(context, parent, QStringLiteral("Check Binding Condition"),
                   QStringLiteral("ZVK_File_Conditions_BindingCheck.htm")),
      m_name(identify(new QLineEdit(ownArea()), "bindingName", 1630)),
      m_interval(identify(new RuledNumberBox(kIntervalRule, ownArea()), "interval", 1631)) {
    setObjectName(QStringLiteral("CheckBindingConditionDialog"));
    m_interval->setKeepsTypedText(true);
    ConditionGrid grid(ownArea());
    grid.add(0, 0, "Binding Name", "bindingNameLabel", m_name);
    grid.add(1, 0, "Interval", "intervalLabel", m_interval);
}

void CGUIConditionCheckBinding::readFrom(const BindingCheckCondition& condition) {
    name = condition.getName();
    interval = condition.getInterval();
}

void CGUIConditionCheckBinding::writeTo(BindingCheckCondition& condition) const {
    condition.setName(name);
    condition.setInterval(interval);
}

void CGUIConditionCheckBinding::OnInitDialog() {
    CUICondition::OnInitDialog();
    // An empty name leaves the box empty, as it was built.
    if (!name.empty()) m_name->setText(shownText(name));
    // The member itself is changed here, not only the box, so "100" is the stored text that
    // storedText gets on OK.
    if (interval.empty()) interval = "100";
    m_interval->setText(shownText(interval));
}

void CGUIConditionCheckBinding::OnOK() {
    // storedText receives the value from before OK as its second argument, for both fields.
    name = storedText(m_name->text(), name);
    interval = storedText(m_interval->text(), interval);
    CUICondition::OnOK();
}

}  // namespace velkaro::editor
