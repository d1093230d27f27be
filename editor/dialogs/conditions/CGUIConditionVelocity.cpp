/*
 * Edits a velocity gesture condition as three strings. readFrom and writeTo copy them between the
 * dialog and the condition. OnInitDialog shows them, and OnOK reads the controls back before the
 * base class finishes OK.
 */
#include "editor/dialogs/conditions/CGUIConditionVelocity.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "editor/dialogs/conditions/ConditionControls.h"
#include "editor/dialogs/conditions/ConditionWords.h"
#include "editor/model/Conditions.h"
#include "gui/ControlIdentity.h"

#include <QComboBox>

namespace velkaro::editor {
namespace {

// Whole numbers; the arrows stay within 0 to 32767, typed numbers are not
// clamped.
constexpr NumberFieldRule kVelocityRule{1.0f, {0.0f, 32767.0f}, {0.0f, 0.0f}, false, nullptr, nullptr};

}  // namespace

CGUIConditionVelocity::CGUIConditionVelocity(EditorContext& context, QWidget* parent)
    : CUICondition(context, parent, QStringLiteral("Velocity Gesture Condition"),
                   QStringLiteral("ZVK_File_Conditions_VelocityGesture.htm")),
      m_direction(makeWordList(ownArea(), kVelocityDirectionEntries, "direction", 1670)),
      m_controllerLists(ownArea(), "player", 1671, "hand", 1672),
      m_velocity(identify(new RuledNumberBox(kVelocityRule, ownArea()), "velocity", 1673)) {
    setObjectName(QStringLiteral("VelocityConditionDialog"));
    ConditionGrid grid(ownArea());
    grid.add(0, 0, "Player", "playerLabel", m_controllerLists.player());
    grid.add(0, 1, "Controller", "handLabel", m_controllerLists.hand());
    grid.add(1, 0, "Direction", "directionLabel", m_direction);
    grid.add(1, 1, "Velocity", "velocityLabel", m_velocity);
}

void CGUIConditionVelocity::readFrom(const VelocityGestureCondition& condition) {
    controller = condition.getController();
    direction = condition.getDirection();
    velocity = condition.getVelocity();
}

void CGUIConditionVelocity::writeTo(VelocityGestureCondition& condition) const {
    condition.setController(controller);
    condition.setDirection(direction);
    condition.setVelocity(velocity);
}

void CGUIConditionVelocity::OnInitDialog() {
    CUICondition::OnInitDialog();
    m_controllerLists.show(controller);
    // An empty direction shows up, and "back" maps to entry 5. Any other word not in the list
    // leaves the list unselected, and chosenWord then keeps the stored word on OK.
    selectEntry(m_direction, velocityDirectionEntryOf(direction));
    m_velocity->setText(shownText(velocity));
}

void CGUIConditionVelocity::OnOK() {
    controller = m_controllerLists.controller();
    direction = chosenWord(m_direction, direction);
    // The box's text is lower-cased before storedText receives it, together with the previous
    // velocity.
    velocity = storedText(m_velocity->text().toLower(), velocity);
    CUICondition::OnOK();
}

}  // namespace velkaro::editor
