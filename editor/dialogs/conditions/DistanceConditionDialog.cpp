/*
 * Builds and runs the dialog that both distance conditions share: a player and hand list, a
 * whole-millimetre number box and an axis list, laid out two by two. On opening, the stored
 * controller, axis and distance texts are shown in the controls. On OK they are read back into the
 * same string fields, and then the base OK step runs.
 */
#include "editor/dialogs/conditions/DistanceConditionDialog.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "editor/dialogs/conditions/ConditionControls.h"
#include "editor/dialogs/conditions/ConditionWords.h"
#include "gui/ControlIdentity.h"

#include <QComboBox>

namespace velkaro::editor {
namespace {

// Whole millimetres within -1600 to 1600.
constexpr NumberFieldRule kDistanceRule{1.0f, {-1600.0f, 1600.0f}, {-1600.0f, 1600.0f}, false, nullptr, nullptr};

}  // namespace

DistanceConditionDialog::DistanceConditionDialog(EditorContext& context, QWidget* parent, const QString& title,
                                                 const QString& helpTopic)
    : CUICondition(context, parent, title, helpTopic),
      m_controllerLists(ownArea(), "player", 1640, "hand", 1641),
      m_distance(identify(new RuledNumberBox(kDistanceRule, ownArea()), "distance", 1642)),
      m_axis(makeWordList(ownArea(), kAxisEntries, "axis", 1643)) {
    ConditionGrid grid(ownArea());
    grid.add(0, 0, "Player", "playerLabel", m_controllerLists.player());
    grid.add(0, 1, "Controller", "handLabel", m_controllerLists.hand());
    grid.add(1, 0, "Distance", "distanceLabel", m_distance);
    grid.add(1, 1, "Axis", "axisLabel", m_axis);
}

void DistanceConditionDialog::OnInitDialog() {
    CUICondition::OnInitDialog();
    m_controllerLists.show(controller);
    // The stored axis picks the list entry: "x", "y" and "z" select their own entries, and
    // anything else, including the default "magnitude", selects MAGNITUDE (entry 3).
    selectEntry(m_axis, axisEntryOf(axis));
    m_distance->setText(shownText(distance));
}

void DistanceConditionDialog::OnOK() {
    // The fields are filled from the controls before the base OK step. The axis list stores its
    // selected entry lower-cased, so MAGNITUDE comes back as "magnitude".
    controller = m_controllerLists.controller();
    axis = chosenWord(m_axis, axis);
    distance = storedText(m_distance->text(), distance);
    CUICondition::OnOK();
}

// Only the title, help topic and object name set the two distance dialogs apart; their fields and
// controls all come from DistanceConditionDialog.
CGUIConditionDistanceToBase::CGUIConditionDistanceToBase(EditorContext& context, QWidget* parent)
    : DistanceConditionDialog(context, parent, QStringLiteral("Distance To Base Condition"),
                              QStringLiteral("ZVK_File_Conditions_DistanceToBase.htm")) {
    setObjectName(QStringLiteral("DistanceToBaseConditionDialog"));
}

CGUIConditionDistanceBetweenControllers::CGUIConditionDistanceBetweenControllers(EditorContext& context,
                                                                                 QWidget* parent)
    : DistanceConditionDialog(context, parent, QStringLiteral("Distance Between Controllers Condition"),
                              QStringLiteral("ZVK_File_Conditions_DistanceBetweenControllers.htm")) {
    setObjectName(QStringLiteral("DistanceBetweenControllersConditionDialog"));
}

}  // namespace velkaro::editor
