// What the two grid editors share (the click grid's and the action grid's):
// a picture area at the top left with one small button per cell laid over
// it, and a column of controls on the right, attached to the right edge: a
// background picture of the user's choice (only a guide while editing; it
// is not stored), the controller as player and hand, the numbers of rows
// and columns (1 to 25), the subclass's own controls, OK and Cancel. Grid
// editors have no Advanced Settings panel.
//
// The caller seeds the public texts before exec() and reads them after OK.
// The picture area is as large as the area the grid was laid out in (16:9,
// 16:10 and 4:3 sizes are shown 640 wide; a size that reads as 0 or less is
// the default 640 x 360); a larger one is shown scaled down (GridGeometry.h).
#pragma once

#include "editor/dialogs/actions/GridGeometry.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velkaro::editor {

class ControllerLists;
class EditorContext;
class RuledNumberBox;

class CGUIActionGrid : public QDialog {
    Q_OBJECT

public:
    ~CGUIActionGrid() override;

    std::string controller = "P1R";
    std::string num_cols = "3";
    std::string num_rows = "2";
    // The size in pixels of the area the grid was laid out in.
    std::string referenceWidth = "640";
    std::string referenceHeight = "360";

    // The area the grid is laid out in, and the size it is shown at.
    AreaSize pictureArea() const { return m_area; }
    AreaSize shownArea() const { return m_shown; }
    // The cell buttons, one per cell, row by row.
    const std::vector<QPushButton*>& cellButtons() const { return m_cells; }

    // "...": a background picture from a file the user chooses.
    void OnBrowse();

protected:
    CGUIActionGrid(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic);

    // Adds a row of the subclass's own to the right-hand column, below the
    // Columns box; a null caption lets the field take the whole row.
    void addSideRow(const char* caption, const char* fieldName, QWidget* field);

    // Runs once, when the editor is first shown: shows the texts, sizes the
    // picture area and builds the cells. Subclasses call it first.
    virtual void OnInitDialog();
    // A cell button (or another control the subclass sends here) was clicked.
    virtual void OnCellClicked(int controlId);
    // Lays out one button per cell for the rows and columns the boxes show;
    // nothing when either reads as 0 or less. Subclasses extend it.
    virtual void CreateCellButtons();
    // OK: the controller, rows and columns are stored and the editor ends
    // with OK. Subclasses do their own step first, then call it.
    virtual void OnOK();

    // The rows and columns the boxes show (0 when they read as 0 or less).
    int shownRows() const;
    int shownColumns() const;
    // The counts OK stores (GridGeometry.h, countToStore) and their cells.
    std::string rowsToStore() const;
    std::string columnsToStore() const;
    size_t cellsToStore() const;
    // When fewer cells are stored than the editor holds, asks whether to
    // drop the rest; false when the user says No.
    bool confirmDroppingCells(size_t held);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    EditorContext& context() const { return m_context; }

    int m_buttonWidth = 24;
    int m_selectedCell = -1;

private:
    void showPicture();
    void fitToPicture();
    void placeSideColumn();

    EditorContext& m_context;
    QString m_helpTopic;
    QLabel* m_picture;
    QImage m_background;  // null: the placeholder
    AreaSize m_area;
    AreaSize m_shown;
    QWidget* m_side;
    QGridLayout* m_sideGrid;
    int m_nextSideRow;
    QLineEdit* m_imagePath;
    std::unique_ptr<ControllerLists> m_controller;
    RuledNumberBox* m_rows;
    RuledNumberBox* m_columns;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::vector<QPushButton*> m_cells;
    bool m_initialised = false;
};

}  // namespace velkaro::editor
