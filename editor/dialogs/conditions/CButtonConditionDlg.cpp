/*
 * The button condition dialog keeps the controller, button and exclusive-hold settings as texts.
 * readFrom and writeTo copy them from and to ButtonCondition. OnInitDialog shows them in the
 * player and hand lists, the button list and the check box, and OnOK reads them back before the
 * base OnOK. OnButtonPressed fills the lists from a live button press, and helpTopicFor points
 * each control id at its section of the help page.
 */
#include "editor/dialogs/conditions/CButtonConditionDlg.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/conditions/ConditionControls.h"
#include "editor/dialogs/conditions/ConditionWords.h"
#include "editor/main/EditorContext.h"
#include "editor/model/Conditions.h"
#include "gui/ControlIdentity.h"

#include <QCheckBox>
#include <QComboBox>

namespace velkaro::editor {
namespace {

// The player and hand lists take ids 1600 and 1601. These two ids get names because helpTopicFor
// matches them.
constexpr int kButtonId = 1602;
constexpr int kExclusiveHoldId = 1603;

}  // namespace

CButtonConditionDlg::CButtonConditionDlg(EditorContext& context, QWidget* parent)
    : CUICondition(context, parent, QStringLiteral("Button Condition"),
                   QStringLiteral("ZVK_File_Conditions_Button_Press.htm")),
      m_controllerLists(ownArea(), "player", 1600, "hand", 1601),
      m_button(makeWordList(ownArea(), kButtonEntries, "button", kButtonId)),
      m_exclusiveHold(identify(new QCheckBox(QStringLiteral("Exclusive Hold"), ownArea()), "exclusiveHold",
                               kExclusiveHoldId)) {
    setObjectName(QStringLiteral("ButtonConditionDialog"));
    context.appendTrace("");
    context.appendTrace("CButtonConditionDlg::CButtonConditionDlg");
    ConditionGrid grid(ownArea());
    grid.add(0, 0, "Player", "playerLabel", m_controllerLists.player());
    grid.add(0, 1, "Controller", "handLabel", m_controllerLists.hand());
    grid.add(1, 0, "Button", "buttonLabel", m_button);
    // The check box carries its own caption, so it is added without a label.
    grid.add(2, 0, m_exclusiveHold);
}

void CButtonConditionDlg::readFrom(const ButtonCondition& condition) {
    controller = condition.getController();
    button = condition.getWhich();
    exclusiveHold = condition.getExclusiveHold();
}

void CButtonConditionDlg::writeTo(ButtonCondition& condition) const {
    condition.setController(controller);
    condition.setWhich(button);
    condition.setExclusiveHold(exclusiveHold);
}

void CButtonConditionDlg::OnInitDialog() {
    context().appendTrace("CButtonConditionDlg::OnInitDialog");
    CUICondition::OnInitDialog();
    m_controllerLists.show(controller);
    selectEntry(m_button, buttonEntryOf(button));
    // The text is read with isTrueText, but OnOK always writes flagText's form back, whatever text
    // was read.
    m_exclusiveHold->setChecked(isTrueText(exclusiveHold));
}

void CButtonConditionDlg::OnOK() {
    controller = m_controllerLists.controller();
    // Giving chosenWord the stored word keeps that word when no entry is shown.
    button = chosenWord(m_button, button);
    exclusiveHold = flagText(m_exclusiveHold->isChecked());
    CUICondition::OnOK();
}

void CButtonConditionDlg::OnButtonPressed(int hand, uint16_t mask) {
    // The first player entry is chosen, and any nonzero hand selects the second hand entry. A mask
    // with no matching entry leaves the button list alone, but both controller lists are still
    // set.
    m_controllerLists.player()->setCurrentIndex(0);
    m_controllerLists.hand()->setCurrentIndex(hand == 0 ? 0 : 1);
    const int entry = buttonEntryOfMask(mask);
    if (entry != kNoEntry) selectEntry(m_button, entry);
}

QString CButtonConditionDlg::helpTopicFor(int controlId) const {
    QString topic = CUICondition::helpTopicFor(controlId);
    // The button and exclusive-hold ids get their anchors and labels (kStaticControlId) get the
    // bare page. Every other id, the player and hand lists included, falls through to
    // "#Controller".
    if (controlId == kButtonId) return topic + QStringLiteral("#Button");
    if (controlId == kExclusiveHoldId) return topic + QStringLiteral("#Exclusive");
    if (controlId == kStaticControlId) return topic;
    return topic + QStringLiteral("#Controller");
}

}  // namespace velkaro::editor
