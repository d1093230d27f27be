/*
 * Keeps one click position per grid cell and shows each as a marker button over the picture.
 * CreateCellButtons numbers the cell buttons and makes or moves one marker per cell, giving a new
 * cell the centre of its button. OnCellClicked, mouseMoveEvent and markerMovedOver share m_placing
 * and m_selectedCell: picking a cell up makes its marker follow the mouse, and a marker click puts
 * it down. Putting cell 0 down opens the auto-populate dialog, whose callback lays the markers out
 * as a lattice. OnOK fills every cell, asks before dropping positions, trims them and stores the
 * reference size and the three choice words.
 */
#include "editor/dialogs/actions/CGUIActionClickGrid.h"

#include "editor/dialogs/actions/ActionChoices.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/CClickGridPosButton.h"
#include "editor/dialogs/actions/CGUIGridAutoPopulate.h"
#include "editor/dialogs/actions/OwnSettingsGrid.h"
#include "editor/main/EditorContext.h"
#include "editor/main/EditorServices.h"
#include "gui/ControlIdentity.h"

#include <QComboBox>
#include <QMouseEvent>

namespace velkaro::editor {
namespace {

QComboBox* makeList(const char* name, int id, const ChoiceList& choices) {
    auto* list = identify(new QComboBox(), name, id);
    // There is one item per caption, in order, so an item's index matches its place in the choice
    // list for showChoice and chosenWord.
    for (const char* caption : choices.captions) list->addItem(QString::fromLatin1(caption));
    return list;
}

}  // namespace

CGUIActionClickGrid::CGUIActionClickGrid(EditorContext& context, QWidget* parent)
    : CGUIActionGrid(context, parent, QStringLiteral("ClickGrid Editor"),
                     QStringLiteral("ZVK_File_Actions_ClickGrid.htm")),
      m_aspectMode(makeList("aspectMode", actionids::kAspectMode, aspectModeChoices())),
      m_pin(makeList("pin", actionids::kPin, pinChoices())),
      m_mouseButton(makeList("mouseButton", actionids::kGridMouseButton, gridMouseButtonChoices())) {
    // addSideRow appends these rows below the base's rows.
    addSideRow("Aspect Ratio Scaling", "aspectMode", m_aspectMode);
    addSideRow("Pin Type", "pin", m_pin);
    addSideRow("Mouse Button", "mouseButton", m_mouseButton);
}

// The spacing dialog goes first, while the editor is whole: closing it
// leaves its number boxes, which apply their spacing to the editor.
CGUIActionClickGrid::~CGUIActionClickGrid() { delete m_autoPopulate.data(); }

CGUIGridAutoPopulate* CGUIActionClickGrid::autoPopulateDialog() const { return m_autoPopulate.data(); }

void CGUIActionClickGrid::OnInitDialog() {
    CGUIActionGrid::OnInitDialog();
    // Each list shows the item matching the word currently held.
    showChoice(m_aspectMode, aspectModeChoices(), change_aspect_mode);
    showChoice(m_pin, pinChoices(), pin);
    showChoice(m_mouseButton, gridMouseButtonChoices(), mouse_button);
}

QPoint CGUIActionClickGrid::shownPointOf(size_t cell) const {
    // Positions are stored relative to an area; pointOf maps this one into the shown area's
    // pixels.
    const AreaPoint point = pointOf(positions[cell], shownArea());
    return {point.x, point.y};
}

void CGUIActionClickGrid::CreateCellButtons() {
    CGUIActionGrid::CreateCellButtons();
    if (shownRows() <= 0 || shownColumns() <= 0) return;
    const std::vector<QPushButton*>& cells = cellButtons();
    for (size_t j = 0; j < cells.size(); ++j) {
        // Labels count from 1: button 0 shows "1".
        cells[j]->setText(QString::number(j + 1));
        // An existing marker is only moved to its stored position. Markers are never deleted here,
        // only hidden, so a cell that comes back keeps its marker.
        if (j < m_markers.size()) {
            m_markers[j]->centreOn(shownPointOf(j));
            continue;
        }
        auto* marker = new CClickGridPosButton(static_cast<int>(j), this);
        // A marker click arrives as kFirstMarker + j, kept apart from the cell ids.
        connect(marker, &QPushButton::clicked, this, [this, j] { OnCellClicked(actionids::kFirstMarker + int(j)); });
        connect(marker, &CClickGridPosButton::mouseMovedOver, this, &CGUIActionClickGrid::markerMovedOver);
        m_markers.push_back(marker);
        if (j < positions.size()) {
            marker->centreOn(shownPointOf(j));
        } else {
            // A new cell clicks where its marker is shown: the cell's centre.
            const QPoint centre = cells[j]->geometry().center() + QPoint(1, 1);
            marker->centreOn(centre);
            // The new cell's position is stored at its index, so positions grows in step with
            // m_markers.
            positions.push_back(positionAt({centre.x(), centre.y()}, shownArea()));
        }
    }
    for (size_t j = 0; j < m_markers.size(); ++j) {
        // Markers beyond the current cell count are hidden, not removed. Raising keeps every
        // marker above the cell buttons so it can be clicked.
        m_markers[j]->setVisible(j < cells.size());
        m_markers[j]->raise();
    }
}

void CGUIActionClickGrid::OnCellClicked(int controlId) {
    if (controlId >= actionids::kFirstCell && controlId <= actionids::kLastCell) {
        // A cell button click picks up that cell's marker and shows it.
        m_selectedCell = controlId - actionids::kFirstCell;
        m_placing = true;
        if (static_cast<size_t>(m_selectedCell) < m_markers.size()) m_markers[m_selectedCell]->show();
    } else if (controlId >= actionids::kFirstMarker && controlId <= actionids::kLastMarker) {
        const int cell = controlId - actionids::kFirstMarker;
        // A marker click while placing ends placing and puts the selected marker down at the
        // clicked marker's click point.
        if (m_placing) {
            m_placing = false;
            if (m_selectedCell >= 0 && static_cast<size_t>(m_selectedCell) < m_markers.size()) {
                putDown(m_selectedCell, m_markers[cell]->clickPoint());
            }
        } else {
            // A marker click while not placing picks that marker's cell up instead.
            m_placing = true;
            m_selectedCell = cell;
        }
    }
    // While placing only the selected cell's button stays visible; otherwise all are shown.
    showCellButtons(m_placing ? m_selectedCell : -1);
}

void CGUIActionClickGrid::putDown(int cell, QPoint point) {
    const auto index = static_cast<size_t>(cell);
    // The point is stored relative to the shown area, like the positions made in
    // CreateCellButtons.
    positions[index] = positionAt({point.x(), point.y()}, shownArea());
    m_markers[index]->centreOn(point);
    // Only putting down the first cell's marker opens the lattice dialog.
    if (cell == 0) openAutoPopulate();
}

void CGUIActionClickGrid::openAutoPopulate() {
    // An open dialog is closed and replaced by a fresh one. QPointer becomes null if the dialog
    // was deleted elsewhere, so no stale pointer is deleted.
    if (m_autoPopulate) {
        m_autoPopulate->close();
        delete m_autoPopulate;
    }
    m_autoPopulate =
        new CGUIGridAutoPopulate(this, [this](int horizontal, int vertical) { AutoPopulate(horizontal, vertical); });
    // The dialog opens with the spacing last applied, 50 by 50 at first.
    m_autoPopulate->SetSpacing(m_horizontalSpacing, m_verticalSpacing);
    m_autoPopulate->show();
}

void CGUIActionClickGrid::showCellButtons(int onlyCell) {
    const std::vector<QPushButton*>& cells = cellButtons();
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->setVisible(onlyCell < 0 || static_cast<int>(i) == onlyCell);
}

void CGUIActionClickGrid::mouseMoveEvent(QMouseEvent* event) {
    // The picture passes mouse events through and the base tracks the mouse, so moves over the
    // picture arrive here without a button held.
    const QPoint point = event->position().toPoint();
    if (m_placing && m_selectedCell >= 0 && static_cast<size_t>(m_selectedCell) < m_markers.size()) {
        m_markers[m_selectedCell]->centreOn(point);
    } else if (m_hover) {
        m_hover = false;
        showCellButtons(-1);
    }
    CGUIActionGrid::mouseMoveEvent(event);
}

void CGUIActionClickGrid::markerMovedOver(int index, QPoint point) {
    if (!m_placing) {
        // Shows the cell the marker belongs to.
        m_hover = true;
        showCellButtons(index);
    } else if (index == m_selectedCell) {
        m_markers[static_cast<size_t>(index)]->centreOn(point);
    }
}

void CGUIActionClickGrid::AutoPopulate(int horizontal, int vertical) {
    const int rows = shownRows();
    const int columns = shownColumns();
    if (rows <= 0 || columns <= 0 || m_markers.empty()) return;
    // The first marker's top-left corner is the lattice origin; latticeCorners returns top-left
    // corners, so half the marker size is added to get each centre.
    const QPoint first = m_markers.front()->pos();
    const std::vector<AreaPoint> corners = latticeCorners({first.x(), first.y()}, rows, columns, horizontal, vertical);
    const int half = CClickGridPosButton::kSize / 2;
    // The loop is bounded by all three lists, so a short positions list leaves the surplus markers
    // where they were.
    for (size_t index = 0; index < corners.size() && index < m_markers.size() && index < positions.size(); ++index) {
        const AreaPoint& corner = corners[index];
        m_markers[index]->move(corner.x, corner.y);
        m_markers[index]->show();
        positions[index] = positionAt({corner.x + half, corner.y + half}, shownArea());
    }
    // The spacing is kept so the next dialog opens with it.
    m_horizontalSpacing = static_cast<float>(horizontal);
    m_verticalSpacing = static_cast<float>(vertical);
}

void CGUIActionClickGrid::OnOK() {
    // Every cell gets a position, also the cells of counts typed into the
    // boxes since the last rebuild: the engine wants one per cell.
    CreateCellButtons();
    if (!confirmDroppingCells(positions.size())) return;
    // The list is only ever shrunk here, to the stored rows × columns.
    if (cellsToStore() < positions.size()) positions.resize(cellsToStore());
    // The picture area's size is stored as text, as the reference the positions relate to.
    referenceWidth = std::to_string(pictureArea().width);
    referenceHeight = std::to_string(pictureArea().height);
    change_aspect_mode = chosenWord(m_aspectMode, aspectModeChoices(), change_aspect_mode);
    pin = chosenWord(m_pin, pinChoices(), pin);
    mouse_button = chosenWord(m_mouseButton, gridMouseButtonChoices(), mouse_button);
    CGUIActionGrid::OnOK();
}

}  // namespace velkaro::editor
