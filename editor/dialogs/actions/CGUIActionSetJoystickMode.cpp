/*
 * Edits a joystick configuration's mode, controller hand and dead zone with three controls across
 * row 0 of the action dialog's own area, and keeps each value as text. The hand list only picks a
 * side. joystickHandIsLeft reads that side from the controller text, and joystickControllerOf
 * rebuilds the controller text from the text readFrom copied in.
 */
#include "editor/dialogs/actions/CGUIActionSetJoystickMode.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/actions/ActionChoices.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/ActionNumberRules.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

#include <QComboBox>
#include <QPushButton>

#include <array>

namespace velkaro::editor {
namespace {

constexpr std::array<const char*, 2> kHands = {"Left", "Right"};
// Index 0 of kHands is Left and index 1 is Right. OnInitDialog and OnOK convert between the list
// index and the hand in that order.
const ChoiceList kHandList{kHands, 1};

}  // namespace

CGUIActionSetJoystickMode::CGUIActionSetJoystickMode(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Set Joystick Mode Action"),
                QStringLiteral("ZVK_File_Actions_SetJoystickMode.htm")) {
    OwnSettingsGrid grid(ownArea());
    m_mode = grid.addList(0, 0, "Mode", "joystickMode", actionids::kJoystickMode, joystickModeChoices());
    m_hand = grid.addList(0, 1, "Controller", "joystickHand", actionids::kJoystickHand, kHandList);
    m_deadZone = grid.addNumber(0, 2, "Dead Zone", "deadZone", actionids::kDeadZone, actionrules::kDeadZone);
    grid.finish();
    setEnterPressesOk(true);
    okButton()->setText(QStringLiteral("Ok"));
}

void CGUIActionSetJoystickMode::readFrom(const SetJoystickAction& action) {
    mode = action.getMode();
    controller = action.getController();
    dead_zone = action.getDeadZone();
}

void CGUIActionSetJoystickMode::writeTo(SetJoystickAction& action) const {
    action.setMode(mode);
    action.setController(controller);
    action.setDeadZone(dead_zone);
}

void CGUIActionSetJoystickMode::OnInitDialog() {
    CUIAction::OnInitDialog();
    showChoice(m_mode, joystickModeChoices(), mode);
    m_hand->setCurrentIndex(joystickHandIsLeft(controller) ? 0 : 1);
    m_deadZone->setText(shownText(dead_zone));
}

void CGUIActionSetJoystickMode::OnOK() {
    mode = chosenWord(m_mode, joystickModeChoices(), mode);
    // The current controller text goes in with true for Left. For example, a stored "P1L" with
    // Right chosen passes "P1L" and false.
    controller = joystickControllerOf(controller, m_hand->currentIndex() == 0);
    dead_zone = storedText(m_deadZone->text(), dead_zone);
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
