/*
 * Edits a point gesture condition through five strings. readFrom copies them from the condition,
 * OnInitDialog shows them in the controls, OnOK reads the controls back and writeTo stores them on
 * the condition. The player and hand lists choose the pointing controller. A second pair of lists,
 * inside the Activate Button group, picks the hand and button that start the gesture, and OnOK
 * joins that hand to the pointing controller's player.
 */
#include "editor/dialogs/conditions/CGUIConditionPoint.h"

#include "editor/dialogs/ControllerChoice.h"
#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "editor/dialogs/conditions/ConditionControls.h"
#include "editor/dialogs/conditions/ConditionWords.h"
#include "editor/model/Conditions.h"
#include "gui/ControlIdentity.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace velkaro::editor {
namespace {

// Whole millimetres within -1600 to 1600.
constexpr NumberFieldRule kDistanceRule{1.0f, {-1600.0f, 1600.0f}, {-1600.0f, 1600.0f}, false, nullptr, nullptr};
constexpr std::array<const char*, 2> kHandEntries = {"Left", "Right"};

}  // namespace

// The initializers run in the header's member order: the direction list, then the player and hand
// lists, then the distance box.
CGUIConditionPoint::CGUIConditionPoint(EditorContext& context, QWidget* parent)
    : CUICondition(context, parent, QStringLiteral("Point Gesture Condition"),
                   QStringLiteral("ZVK_File_Conditions_PointGesture.htm")),
      m_direction(makeWordList(ownArea(), kPointDirectionEntries, "direction", 1650)),
      m_controllerLists(ownArea(), "player", 1651, "hand", 1652),
      m_distance(identify(new RuledNumberBox(kDistanceRule, ownArea()), "distance", 1653)) {
    setObjectName(QStringLiteral("PointConditionDialog"));
    // The activate lists are children of the group rather than the own area, so the group's inner
    // grid lays them out and the whole group fills row 2 of the outer grid.
    auto* group = identify(new QGroupBox(QStringLiteral("Activate Button"), ownArea()), "activateButtonGroup",
                           kStaticControlId);
    m_activateHand = makeWordList(group, kHandEntries, "activateHand", 1654);
    m_activateButton = makeWordList(group, kActivateButtonEntries, "activateButton", 1655);
    ConditionGrid inGroup(group);
    inGroup.add(0, 0, "Controller", "activateHandLabel", m_activateHand);
    inGroup.add(0, 1, "Button", "activateButtonLabel", m_activateButton);
    group->layout()->setContentsMargins(8, 8, 8, 8);

    ConditionGrid grid(ownArea());
    grid.add(0, 0, "Player", "playerLabel", m_controllerLists.player());
    grid.add(0, 1, "Controller", "handLabel", m_controllerLists.hand());
    grid.add(1, 0, "Direction", "directionLabel", m_direction);
    grid.add(1, 1, "Distance", "distanceLabel", m_distance);
    grid.addAcross(2, group);
}

void CGUIConditionPoint::readFrom(const PointGestureCondition& condition) {
    controller = condition.getController();
    direction = condition.getDirection();
    distance = condition.getDeadZone();
    activateButton = condition.getWhich();
    activateButtonController = condition.getButtonController();
}

void CGUIConditionPoint::writeTo(PointGestureCondition& condition) const {
    condition.setController(controller);
    condition.setDirection(direction);
    condition.setDeadZone(distance);
    condition.setWhich(activateButton);
    condition.setButtonController(activateButtonController);
}

void CGUIConditionPoint::OnInitDialog() {
    CUICondition::OnInitDialog();
    m_controllerLists.show(controller);
    selectEntry(m_direction, pointDirectionEntryOf(direction));
    m_distance->setText(shownText(distance));
    // With no button controller stored, the hand follows the pointing controller. An empty
    // controller counts as P1L, so it shows Left; a stored P2R shows Right, matching kHandEntries'
    // order.
    m_activateHand->setCurrentIndex(activateButtonHandOf(activateButtonController, controller));
    selectEntry(m_activateButton, activateButtonEntryOf(activateButton));
}

void CGUIConditionPoint::OnOK() {
    // The activate button is on the same player's controllers.
    controller = m_controllerLists.controller();
    // controllerOf combines the player list's index with the activate hand's index, so choosing
    // player 2 above moves the activate button to player 2 as well.
    activateButtonController = controllerOf(m_controllerLists.player()->currentIndex(), m_activateHand->currentIndex());
    activateButton = chosenWord(m_activateButton, activateButton);
    direction = chosenWord(m_direction, direction);
    distance = storedText(m_distance->text(), distance);
    CUICondition::OnOK();
}

}  // namespace velkaro::editor
