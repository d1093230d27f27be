/*
 * Edits a tilt gesture condition as four strings that readFrom, OnInitDialog, OnOK and writeTo
 * pass between the condition and the controls. The Disable Exclusive Check box can only be used
 * while the direction list shows entry 4 or 5. OnDirectionChanged keeps the box disabled and
 * unchecked for any other entry, and OnInitDialog applies the same rule when the dialog opens.
 */
#include "editor/dialogs/conditions/CGUIConditionTilt.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "editor/dialogs/conditions/ConditionControls.h"
#include "editor/dialogs/conditions/ConditionWords.h"
#include "editor/model/Conditions.h"
#include "gui/ControlIdentity.h"

#include <QCheckBox>
#include <QComboBox>

namespace velkaro::editor {
namespace {

// Whole degrees within -180 to 180.
constexpr NumberFieldRule kAngleRule{1.0f, {-180.0f, 180.0f}, {-180.0f, 180.0f}, false, nullptr, nullptr};

}  // namespace

CGUIConditionTilt::CGUIConditionTilt(EditorContext& context, QWidget* parent)
    : CUICondition(context, parent, QStringLiteral("Tilt Gesture Condition"),
                   QStringLiteral("ZVK_File_Conditions_TiltGesture.htm")),
      m_direction(makeWordList(ownArea(), kTiltDirectionEntries, "direction", 1660)),
      m_controllerLists(ownArea(), "player", 1661, "hand", 1662),
      m_angle(identify(new RuledNumberBox(kAngleRule, ownArea()), "angle", 1663)),
      m_disableExclusiveCheck(identify(new QCheckBox(QStringLiteral("Disable Exclusive Check"), ownArea()),
                                       "disableExclusiveCheck", 1664)) {
    setObjectName(QStringLiteral("TiltConditionDialog"));
    ConditionGrid grid(ownArea());
    grid.add(0, 0, "Player", "playerLabel", m_controllerLists.player());
    grid.add(0, 1, "Controller", "handLabel", m_controllerLists.hand());
    grid.add(1, 0, "Direction", "directionLabel", m_direction);
    grid.add(1, 1, "Angle", "angleLabel", m_angle);
    grid.add(2, 0, m_disableExclusiveCheck);
    // Starts disabled; OnInitDialog enables it once the stored direction is known.
    m_disableExclusiveCheck->setEnabled(false);
    connect(m_direction, &QComboBox::currentIndexChanged, this, [this] { OnDirectionChanged(); });
}

void CGUIConditionTilt::readFrom(const TiltGestureCondition& condition) {
    controller = condition.getController();
    direction = condition.getDirection();
    angle = condition.getAngle();
    disableExclusiveCheck = condition.getDisableExclusiveCheck();
}

void CGUIConditionTilt::writeTo(TiltGestureCondition& condition) const {
    condition.setController(controller);
    condition.setDirection(direction);
    condition.setAngle(angle);
    condition.setDisableExclusiveCheck(disableExclusiveCheck);
}

void CGUIConditionTilt::OnInitDialog() {
    CUICondition::OnInitDialog();
    m_controllerLists.show(controller);
    m_angle->setText(shownText(angle));
    // Blocks the list's signals so that selecting the stored direction does not run
    // OnDirectionChanged partway through; the lines below set the box directly instead.
    const QSignalBlocker quiet(m_direction);
    // An unknown or empty stored direction is shown as up.
    const int entry = tiltDirectionEntryOf(direction);
    selectEntry(m_direction, entry);
    // Clearing the stored flag too means OK writes false for a non-turn direction, even if the
    // condition held true.
    if (!isRotationEntry(entry)) disableExclusiveCheck = "false";
    m_disableExclusiveCheck->setChecked(isTrueText(disableExclusiveCheck));
    m_disableExclusiveCheck->setEnabled(isRotationEntry(entry));
}

void CGUIConditionTilt::OnDirectionChanged() {
    const bool rotation = isRotationEntry(m_direction->currentIndex());
    m_disableExclusiveCheck->setEnabled(rotation);
    // Unchecking here matters because OnOK reads only the box, so switching away from a turn
    // stores false.
    if (!rotation) m_disableExclusiveCheck->setChecked(false);
}

void CGUIConditionTilt::OnOK() {
    controller = m_controllerLists.controller();
    direction = chosenWord(m_direction, direction);
    angle = storedText(m_angle->text(), angle);
    disableExclusiveCheck = flagText(m_disableExclusiveCheck->isChecked());
    CUICondition::OnOK();
}

}  // namespace velkaro::editor
