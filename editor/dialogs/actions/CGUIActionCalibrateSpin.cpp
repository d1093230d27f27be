/*
 * Edits the spin multiplier of a calibrate-spin action as text in one ruled number box. readFrom
 * and writeTo copy the text between the action and spin_mult. OnInitDialog shows the text,
 * replacing an empty one with "1.0". OnOK takes the box's text back through storedText, which also
 * gets the old value, before the base handles OK.
 */
#include "editor/dialogs/actions/CGUIActionCalibrateSpin.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/ActionNumberRules.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

#include <QPushButton>

namespace velkaro::editor {

CGUIActionCalibrateSpin::CGUIActionCalibrateSpin(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Calibrate Spin Action"),
                QStringLiteral("ZVK_File_Actions_CalibrateSpin.htm")) {
    OwnSettingsGrid grid(ownArea());
    // The box applies the kSpinMultiplier rules, with its caption to the right.
    m_spinMult = grid.addNumber(0, 0, "Spin Multiplier", "spinMultiplier", actionids::kSpinMultiplier,
                                actionrules::kSpinMultiplier, OwnSettingsGrid::CaptionSide::Right);
    grid.finish();
    setEnterPressesOk(true);
    okButton()->setText(QStringLiteral("Ok"));
}

void CGUIActionCalibrateSpin::readFrom(const CalibrateSpinAction& action) { spin_mult = action.getSpinMult(); }

void CGUIActionCalibrateSpin::writeTo(CalibrateSpinAction& action) const { action.setSpinMult(spin_mult); }

void CGUIActionCalibrateSpin::OnInitDialog() {
    CUIAction::OnInitDialog();
    // An empty value, for example one read from an action that held none, opens as "1.0".
    if (spin_mult.empty()) spin_mult = "1.0";
    m_spinMult->setText(shownText(spin_mult));
}

void CGUIActionCalibrateSpin::OnOK() {
    // The previous value goes to storedText together with the typed text.
    spin_mult = storedText(m_spinMult->text(), spin_mult);
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
