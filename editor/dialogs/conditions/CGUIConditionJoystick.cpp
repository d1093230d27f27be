/*
 * Edits a joystick condition's controller, direction and dead zone as texts. A dead zone of "-1"
 * means no dead zone of its own. OnInitDialog checks Custom Dead Zone for any other text,
 * OnCustomDeadZone enables the number box only while it is checked, and OnOK stores "-1" while it
 * is unchecked. OnControllerData fills the direction and controller lists from a pushed stick.
 */
#include "editor/dialogs/conditions/CGUIConditionJoystick.h"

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
constexpr NumberFieldRule kDeadZoneRule{0.005f, {0.0f, 1.0f}, {0.0f, 1.0f}, true, nullptr, nullptr};

}  // namespace

CGUIConditionJoystick::CGUIConditionJoystick(EditorContext& context, QWidget* parent)
    : CUICondition(context, parent, QStringLiteral("Joystick Condition"),
                   QStringLiteral("ZVK_File_Conditions_Joystick.htm")),
      m_controllerLists(ownArea(), "player", 1610, "hand", 1611),
      m_direction(makeWordList(ownArea(), kJoystickDirectionEntries, "direction", 1612)),
      m_customDeadZone(identify(new QCheckBox(QStringLiteral("Custom Dead Zone"), ownArea()), "customDeadZone", 1613)),
      m_deadZone(identify(new RuledNumberBox(kDeadZoneRule, ownArea()), "deadZone", 1614)) {
    setObjectName(QStringLiteral("JoystickConditionDialog"));
    ConditionGrid grid(ownArea());
    grid.add(0, 0, "Player", "playerLabel", m_controllerLists.player());
    grid.add(0, 1, "Controller", "handLabel", m_controllerLists.hand());
    grid.add(1, 0, "Direction", "directionLabel", m_direction);
    grid.add(2, 0, m_customDeadZone);
    grid.add(2, 1, "Dead Zone", "deadZoneLabel", m_deadZone);
    // The box stays disabled until OnInitDialog knows the stored dead zone; the click connection
    // keeps it in step after that.
    m_deadZone->setEnabled(false);
    // clicked is not emitted by setChecked, so OnInitDialog has to call OnCustomDeadZone itself
    // after checking the box.
    connect(m_customDeadZone, &QCheckBox::clicked, this, [this] { OnCustomDeadZone(); });
}

void CGUIConditionJoystick::readFrom(const JoystickCondition& condition) {
    controller = condition.getController();
    direction = condition.getDirection();
    deadZone = condition.getDeadZone();
}

void CGUIConditionJoystick::writeTo(JoystickCondition& condition) const {
    condition.setController(controller);
    condition.setDirection(direction);
    condition.setDeadZone(deadZone);
}

void CGUIConditionJoystick::OnInitDialog() {
    CUICondition::OnInitDialog();
    m_controllerLists.show(controller);
    selectEntry(m_direction, joystickDirectionEntryOf(direction));
    // The box is given the stored text even when it is "-1" and the box ends up disabled.
    m_deadZone->setText(shownText(deadZone));
    // Only the exact text "-1" counts as no custom zone; any other spelling of minus one checks
    // the box.
    m_customDeadZone->setChecked(deadZone != "-1");
    OnCustomDeadZone();
    // The focus starts on the direction list.
    m_direction->setFocus();
}

void CGUIConditionJoystick::OnCustomDeadZone() { m_deadZone->setEnabled(m_customDeadZone->isChecked()); }

void CGUIConditionJoystick::OnOK() {
    controller = m_controllerLists.controller();
    direction = chosenWord(m_direction, direction);
    // While unchecked, "-1" replaces whatever the box holds; the box's text counts only while the
    // box is checked.
    deadZone = m_customDeadZone->isChecked() ? storedText(m_deadZone->text(), deadZone) : "-1";
    CUICondition::OnOK();
}

void CGUIConditionJoystick::OnControllerData(const _tavrinAllControllerData& frame) {
    // The right hand goes last, so it wins when both sticks are pushed.
    for (int hand = 0; hand < 2; ++hand) {
        // The record's index matches the hand list's items, so hand 0 selects the first item and
        // hand 1 the second; the player is always set to the first entry.
        const _tavrinControllerData& record = handRecord(frame, hand);
        const std::optional<int> pushed = capturedJoystickDirection(record.joystickX, record.joystickY);
        // When capturedJoystickDirection gives no direction for this hand, the lists stay as they
        // are.
        if (!pushed) continue;
        selectEntry(m_direction, *pushed);
        m_controllerLists.player()->setCurrentIndex(0);
        m_controllerLists.hand()->setCurrentIndex(hand);
    }
}

}  // namespace velkaro::editor
