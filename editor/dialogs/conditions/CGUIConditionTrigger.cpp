/*
 * Edits a trigger condition's controller and threshold, where "-1" means no threshold of its own.
 * OnInitDialog turns the stored threshold into the check box state. OnCustomThreshold keeps the
 * Threshold box enabled only while that box is checked, and OnOK stores "-1" whenever it is
 * unchecked. OnControllerData runs for each controller frame while the dialog is open and writes
 * into the hand list and the Threshold box.
 */
#include "editor/dialogs/conditions/CGUIConditionTrigger.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "editor/dialogs/conditions/ConditionControls.h"
#include "editor/dialogs/conditions/ConditionWords.h"
#include "editor/dialogs/conditions/HandRecords.h"
#include "editor/model/Conditions.h"
#include "gui/ControlIdentity.h"

#include <QCheckBox>
#include <QComboBox>

namespace velkaro::editor {
namespace {

// 0 to 1 in steps of 0.005, three decimals.
constexpr NumberFieldRule kThresholdRule{0.005f, {0.0f, 1.0f}, {0.0f, 1.0f}, true, nullptr, nullptr};

}  // namespace

CGUIConditionTrigger::CGUIConditionTrigger(EditorContext& context, QWidget* parent)
    : CUICondition(context, parent, QStringLiteral("Trigger Condition"),
                   QStringLiteral("ZVK_File_Conditions_Trigger.htm")),
      m_controllerLists(ownArea(), "player", 1620, "hand", 1621),
      m_customThreshold(
          identify(new QCheckBox(QStringLiteral("Custom Threshold "), ownArea()), "customThreshold", 1622)),
      m_threshold(identify(new RuledNumberBox(kThresholdRule, ownArea()), "threshold", 1623)) {
    setObjectName(QStringLiteral("TriggerConditionDialog"));
    ConditionGrid grid(ownArea());
    grid.add(0, 0, "Player", "playerLabel", m_controllerLists.player());
    grid.add(0, 1, "Controller", "handLabel", m_controllerLists.hand());
    grid.add(1, 0, m_customThreshold);
    grid.add(1, 1, "Threshold", "thresholdLabel", m_threshold);
    m_threshold->setEnabled(false);
    // clicked fires on user clicks but not on setChecked, so OnInitDialog calls OnCustomThreshold
    // itself after setting the box.
    connect(m_customThreshold, &QCheckBox::clicked, this, [this] { OnCustomThreshold(); });
}

void CGUIConditionTrigger::readFrom(const TriggerCondition& condition) {
    controller = condition.getController();
    threshold = condition.getThreshold();
}

void CGUIConditionTrigger::writeTo(TriggerCondition& condition) const {
    condition.setController(controller);
    condition.setThreshold(threshold);
}

void CGUIConditionTrigger::OnInitDialog() {
    CUICondition::OnInitDialog();
    m_controllerLists.show(controller);
    // The threshold is compared as a string against "0" and "1". For example, "0.25" is kept,
    // while "1" and "-1" both open as "-1" with the box unchecked.
    threshold = openingTriggerThreshold(threshold);
    m_threshold->setText(shownText(threshold));
    m_customThreshold->setChecked(threshold != "-1");
    OnCustomThreshold();
}

void CGUIConditionTrigger::OnCustomThreshold() { m_threshold->setEnabled(m_customThreshold->isChecked()); }

void CGUIConditionTrigger::OnOK() {
    controller = m_controllerLists.controller();
    // An unchecked box discards whatever the Threshold box holds.
    threshold = m_customThreshold->isChecked() ? storedText(m_threshold->text(), threshold) : "-1";
    CUICondition::OnOK();
}

void CGUIConditionTrigger::OnControllerData(const _tavrinAllControllerData& frame) {
    // A docked controller keeps its hand's last value.
    int docked = 0;
    for (int hand = 0; hand < 2; ++hand) {
        const _tavrinControllerData& record = handRecord(frame, hand);
        if (record.docked) {
            ++docked;
        } else {
            m_handValues[static_cast<size_t>(hand)] = record.trigger;
        }
    }
    // With both hands docked, no stored value has changed, so the controls are left as they are.
    if (docked == 2) return;

    const float left = m_handValues[0];
    const float right = m_handValues[1];
    const bool pulled = left > 0.0f || right > 0.0f;
    QString pulledText;
    if (pulled) {
        // The larger trigger wins and a tie goes right. For example, left 0.2 and right 0.6 select
        // hand 1 and give "0.600".
        const int hand = triggerHandOf(left, right);
        m_controllerLists.hand()->setCurrentIndex(hand);
        pulledText = QString::number(hand == 1 ? right : left, 'f', 3);
    }
    // Without a pull the hand list is left alone. On every frame where not both hands are docked,
    // the box is overwritten: 0.000 when custom, or 0.100 when not.
    if (m_customThreshold->isChecked()) {
        m_threshold->setText(pulled ? pulledText : QStringLiteral("0.000"));
    } else {
        m_threshold->setText(QStringLiteral("0.100"));
    }
}

}  // namespace velkaro::editor
