/*
 * Edits the two words of an adjust-filter action with two pairs of radio buttons. readFrom and
 * writeTo copy the words between the action and the public fields. OnInitDialog checks one button
 * of each pair: Near only for "near" and Up only for "up", Far or Down for any other word. OnOK
 * writes "near" or "far" and "up" or "down" back before the base handles OK.
 */
#include "editor/dialogs/actions/CGUIActionAdjustFilter.h"

#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

#include <QRadioButton>

namespace velkaro::editor {

CGUIActionAdjustFilter::CGUIActionAdjustFilter(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Adjust Filter Action"),
                QStringLiteral("ZVK_File_Actions_AdjustFilter.htm")) {
    // The grid lays its rows out in the base's own area; finish() comes after the last row is
    // added.
    OwnSettingsGrid grid(ownArea());
    const auto end = grid.addRadioPair(0, 0, "Near Or Far", "nearOrFar", "Near", "near", actionids::kNear, "Far", "far",
                                       actionids::kFar);
    const auto way = grid.addRadioPair(0, 1, "Up or Down", "upOrDown", "Up", "filterUp", actionids::kFilterUp, "Down",
                                       "filterDown", actionids::kFilterDown);
    m_near = end.first;
    m_far = end.second;
    m_up = way.first;
    m_down = way.second;
    grid.finish();
}

void CGUIActionAdjustFilter::readFrom(const AdjustFilterAction& action) {
    near_or_far = action.getNearOrFar();
    up_or_down = action.getUpOrDown();
}

void CGUIActionAdjustFilter::writeTo(AdjustFilterAction& action) const {
    action.setNearOrFar(near_or_far);
    action.setUpOrDown(up_or_down);
}

void CGUIActionAdjustFilter::OnInitDialog() {
    // The base sets up first, then the buttons are checked from the fields.
    CUIAction::OnInitDialog();
    (near_or_far == "near" ? m_near : m_far)->setChecked(true);
    (up_or_down == "up" ? m_up : m_down)->setChecked(true);
}

void CGUIActionAdjustFilter::OnOK() {
    // A word read in as anything but "near" shows Far, so keeping it stores "far"; the same holds
    // for "up" and "down".
    near_or_far = m_near->isChecked() ? "near" : "far";
    up_or_down = m_up->isChecked() ? "up" : "down";
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
