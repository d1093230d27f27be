/*
 * Edits a view spin's speed, degrees and duration with three ruled number boxes across row 0 of
 * the action dialog's own area, each box with its own rule. All three values are kept as text,
 * which readFrom and writeTo copy to and from the action, OnInitDialog shows and OnOK reads back.
 */
#include "editor/dialogs/actions/CGUIActionSpinView.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/ActionNumberRules.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

namespace velkaro::editor {

CGUIActionSpinView::CGUIActionSpinView(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Spin View Action"), QStringLiteral("ZVK_File_Actions_SpinView.htm")) {
    OwnSettingsGrid grid(ownArea());
    m_speed = grid.addNumber(0, 0, "Speed", "speed", actionids::kSpeed, actionrules::kSpinSpeed);
    m_degrees = grid.addNumber(0, 1, "Degrees", "degrees", actionids::kDegrees, actionrules::kSpinDegrees);
    m_duration = grid.addNumber(0, 2, "Duration", "spinDuration", actionids::kSpinDuration, actionrules::kSpinDuration);
    // Only the duration box is limited to digits, and it is set before finish() closes the grid.
    m_duration->setDigitsOnly(true);
    grid.finish();
}

void CGUIActionSpinView::readFrom(const SpinViewAction& action) {
    speed = action.getSpeed();
    degrees = action.getDegrees();
    duration = action.getDuration();
}

void CGUIActionSpinView::writeTo(SpinViewAction& action) const {
    action.setSpeed(speed);
    action.setDegrees(degrees);
    action.setDuration(duration);
}

void CGUIActionSpinView::OnInitDialog() {
    CUIAction::OnInitDialog();
    m_speed->setText(shownText(speed));
    m_degrees->setText(shownText(degrees));
    m_duration->setText(shownText(duration));
}

void CGUIActionSpinView::OnOK() {
    // Each box is read back in field order, and all of them are read before the base OnOK ends the
    // dialog.
    speed = storedText(m_speed->text(), speed);
    degrees = storedText(m_degrees->text(), degrees);
    duration = storedText(m_duration->text(), duration);
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
