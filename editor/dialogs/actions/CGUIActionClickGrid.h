// "ClickGrid Editor": edits a click grid action, which clicks a stored
// position of the game window for the cell the pointer is in. On top of the
// grid editor base (CGUIActionGrid.h) it keeps one click position per cell,
// shown as a small marker over the picture area: a click on a cell button
// (or on a marker) picks the cell's marker up, it follows the mouse, and a
// click on it puts it down there. Putting the first cell's marker down
// opens "Auto Populate Grid", which lays every marker out as a lattice from
// the first. The right-hand column adds the aspect-ratio scaling, the pin
// and the mouse button.
//
// A cell whose marker was never put down clicks where its marker is shown,
// at the centre of its cell.
#pragma once

#include "editor/dialogs/actions/CGUIActionGrid.h"

#include <QPointer>

class QComboBox;

namespace velkaro::editor {

class CClickGridPosButton;
class CGUIGridAutoPopulate;

class CGUIActionClickGrid : public CGUIActionGrid {
    Q_OBJECT

public:
    CGUIActionClickGrid(EditorContext& context, QWidget* parent);
    ~CGUIActionClickGrid() override;

    std::string change_aspect_mode = "scale_vert";
    std::string pin = "bottom_right";
    std::string mouse_button;
    // One per cell, row by row.
    std::vector<ClickPosition> positions;

    // Lays every marker out from the first one's corner, `horizontal` pixels
    // between columns and `vertical` between rows, and stores the positions.
    void AutoPopulate(int horizontal, int vertical);

    const std::vector<CClickGridPosButton*>& markers() const { return m_markers; }
    // The open Auto Populate Grid dialog, if any.
    CGUIGridAutoPopulate* autoPopulateDialog() const;
    bool isPlacing() const { return m_placing; }

protected:
    void OnInitDialog() override;
    void OnCellClicked(int controlId) override;
    void CreateCellButtons() override;
    void OnOK() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void markerMovedOver(int index, QPoint point);
    void putDown(int cell, QPoint point);
    void openAutoPopulate();
    // Only the selected cell's button while placing; every one otherwise.
    void showCellButtons(int onlyCell);
    QPoint shownPointOf(size_t cell) const;

    QComboBox* m_aspectMode;
    QComboBox* m_pin;
    QComboBox* m_mouseButton;
    std::vector<CClickGridPosButton*> m_markers;
    bool m_placing = false;
    bool m_hover = false;
    float m_horizontalSpacing = 50.0f;
    float m_verticalSpacing = 50.0f;
    QPointer<CGUIGridAutoPopulate> m_autoPopulate;
};

}  // namespace velkaro::editor
