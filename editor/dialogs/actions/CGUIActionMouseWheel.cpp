/*
 * Shows the wheel direction as a pair of radio buttons in the action dialog's own area and keeps
 * it in `direction` as the text "up" or "down". readFrom and writeTo move that text to and from
 * the action.
 */
#include "editor/dialogs/actions/CGUIActionMouseWheel.h"

#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/model/TextActions.h"

#include <QRadioButton>

namespace velkaro::editor {

CGUIActionMouseWheel::CGUIActionMouseWheel(EditorContext& context, QWidget* parent)
    : CUIAction(context, parent, QStringLiteral("Mouse Scroll Wheel Action"),
                QStringLiteral("ZVK_File_Actions_MouseWheel.htm")) {
    OwnSettingsGrid grid(ownArea());
    const auto pair = grid.addRadioPair(0, 0, "Scroll Direction", "scrollDirection", "Up", "scrollUp",
                                        actionids::kScrollUp, "Down", "scrollDown", actionids::kScrollDown);
    m_up = pair.first;
    m_down = pair.second;
    grid.finish();
}

void CGUIActionMouseWheel::readFrom(const MouseWheelAction& action) { direction = action.getDirection(); }

void CGUIActionMouseWheel::writeTo(MouseWheelAction& action) const { action.setDirection(direction); }

void CGUIActionMouseWheel::OnInitDialog() {
    // Once the base setup is done, one of the pair is checked: an empty, capitalised or unknown
    // direction shows as Up.
    CUIAction::OnInitDialog();
    (direction == "down" ? m_down : m_up)->setChecked(true);
}

void CGUIActionMouseWheel::OnOK() {
    // Only these two words are written back, so an unknown direction that came in leaves as "up".
    direction = m_down->isChecked() ? "down" : "up";
    CUIAction::OnOK();
}

}  // namespace velkaro::editor
