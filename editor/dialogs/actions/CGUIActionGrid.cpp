/*
 * Base of the grid action editors. On the left is a picture area with one push button per cell
 * laid over it. On the right is a side column with the image path, player and controller lists,
 * row and column counts, rows that subclasses add with addSideRow, and OK and Cancel. The first
 * showEvent places the buttons below the subclass rows and calls OnInitDialog, which shows the
 * stored values, sizes the picture and builds the cell buttons. The count boxes, browsing and
 * subclasses call the virtual CreateCellButtons, whose buttons call the virtual OnCellClicked. OK
 * stores the controller and counts and accepts.
 */
#include "editor/dialogs/actions/CGUIActionGrid.h"

#include "editor/dialogs/ControllerLists.h"
#include "editor/dialogs/DialogButtons.h"
#include "editor/dialogs/DialogHelp.h"
#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "editor/dialogs/actions/ActionControlIds.h"
#include "editor/dialogs/actions/GridPictureFile.h"
#include "editor/main/EditorContext.h"
#include "editor/main/EditorServices.h"
#include "editor/model/GridActions.h"
#include "gui/ControlIdentity.h"
#include "gui/HelpService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace velkaro::editor {
namespace {

// Rows and Columns: whole numbers from 1 to 25, by arrows or typed.
NumberFieldRule countRule() {
    NumberFieldRule rule;
    rule.step = 1.0f;
    rule.onStep = {1.0f, static_cast<float>(GridAction::kMaxCells)};
    // Leaving the box enforces the same range as the arrows, so a typed count also ends up between
    // 1 and kMaxCells.
    rule.onLeave = rule.onStep;
    rule.threeDecimals = false;
    return rule;
}

RuledNumberBox* makeCountBox(QWidget* parent, const char* name, int id) {
    auto* box = identify(new RuledNumberBox(countRule(), parent), name, id);
    // The count boxes take digits only and reformat only what was typed.
    box->setDigitsOnly(true);
    box->setReformatsOnlyTyped(true);
    return box;
}

// Stands in for a background picture: the game window the grid lies over.
QPixmap placeholder(AreaSize size) {
    // The placeholder is drawn at the shown area's size, so it needs no scaling.
    QPixmap picture(size.width, size.height);
    picture.fill(QColor(58, 63, 71));
    QPainter painter(&picture);
    painter.setPen(QColor(96, 104, 116));
    // The minus ones keep the outline's right and bottom edges inside the pixmap.
    painter.drawRect(0, 0, size.width - 1, size.height - 1);
    return picture;
}

}  // namespace

CGUIActionGrid::CGUIActionGrid(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic)
    : QDialog(parent),
      m_context(context),
      m_helpTopic(helpTopic),
      m_picture(identify(new QLabel(this), "picture", actionids::kPicture)),
      m_side(new QWidget(this)),
      m_sideGrid(new QGridLayout(m_side)),
      m_imagePath(identify(new QLineEdit(m_side), "imagePath", actionids::kImagePath)),
      m_controller(std::make_unique<ControllerLists>(m_side, "player", actionids::kPlayer, "hand", actionids::kHand)),
      m_rows(makeCountBox(m_side, "rows", actionids::kRows)),
      m_columns(makeCountBox(m_side, "columns", actionids::kColumns)),
      m_ok(identify(makeDialogButton(QStringLiteral("Ok"), QStyle::SP_DialogOkButton, m_side), "ok", 1)),
      m_cancel(
          identify(makeDialogButton(QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, m_side), "cancel", 2)) {
    setObjectName(QStringLiteral("GridEditor"));
    setWindowTitle(title);
    // The picture lets the mouse through: moves over it reach the editor.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Mouse tracking delivers move events without a button held, which the marker placement in the
    // click grid editor needs.
    setMouseTracking(true);
    m_side->setObjectName(QStringLiteral("gridSettings"));

    const auto label = [this](const char* caption, const char* name, QWidget* buddy) {
        // Labels get kStaticControlId and are linked to their field as buddy.
        auto* made = identify(new QLabel(QString::fromLatin1(caption), m_side), name, kStaticControlId);
        made->setBuddy(buddy);
        return made;
    };
    // Shows the chosen picture's path; only "..." chooses one.
    m_imagePath->setReadOnly(true);
    // Click focus only, so Tab passes over the path box.
    m_imagePath->setFocusPolicy(Qt::ClickFocus);
    m_imagePath->setMinimumWidth(fontMetrics().averageCharWidth() * 16);
    auto* browse = identify(new QPushButton(QStringLiteral("..."), m_side), "browse", actionids::kBrowse);
    browse->setAutoDefault(false);
    browse->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto* imageRow = new QHBoxLayout();
    imageRow->addWidget(m_imagePath);
    imageRow->addWidget(browse);

    m_sideGrid->addWidget(label("Image", "imageLabel", m_imagePath), 0, 0, 1, 2);
    m_sideGrid->addLayout(imageRow, 1, 0, 1, 2);
    m_sideGrid->addWidget(label("Player", "playerLabel", m_controller->player()), 2, 0);
    m_sideGrid->addWidget(m_controller->player(), 2, 1);
    m_sideGrid->addWidget(label("Controller", "handLabel", m_controller->hand()), 3, 0);
    m_sideGrid->addWidget(m_controller->hand(), 3, 1);
    m_sideGrid->addWidget(label("Rows", "rowsLabel", m_rows), 4, 0);
    m_sideGrid->addWidget(m_rows, 4, 1);
    m_sideGrid->addWidget(label("Columns", "columnsLabel", m_columns), 5, 0);
    m_sideGrid->addWidget(m_columns, 5, 1);
    // Rows 0 to 5 hold the fixed fields; addSideRow appends from row 6.
    m_nextSideRow = 6;
    m_sideGrid->setColumnStretch(1, 1);

    // Neither button is pressed by Enter: Enter in a box only ends the box.
    for (QPushButton* button : {m_ok, m_cancel}) button->setAutoDefault(false);

    connect(browse, &QPushButton::clicked, this, &CGUIActionGrid::OnBrowse);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (RuledNumberBox* box : {m_rows, m_columns}) {
        // Only a committed step rebuilds the cells; a typed count takes effect at the next
        // rebuild, which OK forces.
        connect(box, &RuledNumberBox::stepCommitted, this, [this] { CreateCellButtons(); });
    }
    // The help key opens this editor's own help topic.
    onHelpKey(this, [this](int) { m_context.services().help().showTopic(m_helpTopic); });
}

CGUIActionGrid::~CGUIActionGrid() = default;

void CGUIActionGrid::addSideRow(const char* caption, const char* fieldName, QWidget* field) {
    // The field is reparented into the side column, whatever parent it was made with.
    field->setParent(m_side);
    if (caption) {
        auto* label = identify(new QLabel(QString::fromLatin1(caption), m_side),
                               (std::string(fieldName) + "Label").c_str(), kStaticControlId);
        label->setBuddy(field);
        m_sideGrid->addWidget(label, m_nextSideRow, 0);
        m_sideGrid->addWidget(field, m_nextSideRow, 1);
    } else {
        // Without a caption the field spans both columns.
        m_sideGrid->addWidget(field, m_nextSideRow, 0, 1, 2);
    }
    ++m_nextSideRow;
}

void CGUIActionGrid::showEvent(QShowEvent* event) {
    // showEvent runs on every show, so the flag limits the setup and OnInitDialog to the first.
    // Rows added in subclass constructors are already in place by then.
    if (!m_initialised) {
        m_initialised = true;
        // The buttons below whatever the subclass added, at the bottom.
        m_sideGrid->setRowStretch(m_nextSideRow, 1);
        auto* buttons = new QHBoxLayout();
        buttons->addStretch();
        buttons->addWidget(m_ok);
        buttons->addWidget(m_cancel);
        m_sideGrid->addLayout(buttons, m_nextSideRow + 1, 0, 1, 2);
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CGUIActionGrid::OnInitDialog() {
    m_controller->show(controller);
    m_columns->setText(shownText(shownCount(num_cols)));
    m_rows->setText(shownText(shownCount(num_rows)));
    // The picture area comes from the stored reference size, and the shown area is derived from
    // it.
    m_area = pictureAreaFor(referenceWidth, referenceHeight);
    m_shown = shownAreaFor(m_area);
    showPicture();
    fitToPicture();
    // The buttons are built last, once the shown area and the counts are set.
    CreateCellButtons();
}

// Counts are clamped to 0 through kMaxCells, so a typed 40 gives kMaxCells.
int CGUIActionGrid::shownRows() const { return std::clamp(countOf(m_rows->numberText()), 0, GridAction::kMaxCells); }

int CGUIActionGrid::shownColumns() const {
    return std::clamp(countOf(m_columns->numberText()), 0, GridAction::kMaxCells);
}

void CGUIActionGrid::CreateCellButtons() {
    const std::vector<CellRect> rects = cellButtonRects(m_shown, shownRows(), shownColumns(), m_buttonWidth);
    // With no rects, for example when a count is 0, the old buttons are left as they are.
    if (rects.empty()) return;
    // Buttons are reused: a click on one may be what rebuilds them.
    while (m_cells.size() > rects.size()) {
        QPushButton* surplus = m_cells.back();
        m_cells.pop_back();
        surplus->hide();
        // Each surplus button is hidden at once but deleted later, because its own click may be
        // what runs this rebuild.
        surplus->deleteLater();
    }
    while (m_cells.size() < rects.size()) {
        const int index = static_cast<int>(m_cells.size());
        auto* cell =
            identify(new QPushButton(this), ("cell_" + std::to_string(index)).c_str(), actionids::kFirstCell + index);
        cell->setAutoDefault(false);
        // The index is captured by value, so each button reports its own id.
        connect(cell, &QPushButton::clicked, this, [this, index] { OnCellClicked(actionids::kFirstCell + index); });
        m_cells.push_back(cell);
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        const CellRect& rect = rects[i];
        // The rect's right and bottom edges give its width and height by subtraction.
        m_cells[i]->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        m_cells[i]->show();
    }
}

// The base ignores cell clicks; subclasses give them meaning.
void CGUIActionGrid::OnCellClicked(int) {}

void CGUIActionGrid::OnBrowse() {
    FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    request.filter = QStringLiteral("Bitmap Files: (*.bmp)");
    const QString path = m_context.services().openFileName(this, request);
    // An empty path means the file dialog was cancelled; the rebuild below still runs.
    if (!path.isEmpty()) {
        GridPicture picture = readGridPicture(path);
        if (picture.image.isNull()) {
            // On a read failure the problem is shown and the earlier picture and area stay.
            m_context.services().showError(this, picture.problem);
        } else {
            m_imagePath->setText(path);
            m_background = std::move(picture.image);
            // The area becomes the picture's pixel size, replacing the one from the stored
            // reference size.
            m_area = {m_background.width(), m_background.height()};
            m_shown = shownAreaFor(m_area);
            showPicture();
            fitToPicture();
        }
    }
    CreateCellButtons();
}

void CGUIActionGrid::showPicture() {
    if (m_background.isNull()) {
        m_picture->setPixmap(placeholder(m_shown));
    } else {
        // The picture is stretched to the shown area without keeping its aspect ratio.
        m_picture->setPixmap(QPixmap::fromImage(
            m_background.scaled(m_shown.width, m_shown.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    m_picture->setGeometry(0, 0, m_shown.width, m_shown.height);
    // Lowering keeps the cell buttons and markers above the picture.
    m_picture->lower();
}

void CGUIActionGrid::fitToPicture() {
    const QSize side = m_side->sizeHint();
    // The width is the shown area plus the side column, and the height the taller of the two.
    const QSize needed(m_shown.width + side.width(), std::max(m_shown.height, side.height()));
    setMinimumSize(needed);
    resize(needed);
    placeSideColumn();
}

void CGUIActionGrid::placeSideColumn() {
    const int width = m_side->sizeHint().width();
    // The side column sits at the dialog's right edge, at full height.
    m_side->setGeometry(this->width() - width, 0, width, height());
}

void CGUIActionGrid::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The side column is placed again after each resize, so it stays at the right edge.
    placeSideColumn();
}

std::string CGUIActionGrid::rowsToStore() const {
    // storedText gets the box text and the shown form of the old count, and countToStore gets the
    // old count as well.
    return countToStore(storedText(m_rows->text(), shownCount(num_rows)), num_rows);
}

std::string CGUIActionGrid::columnsToStore() const {
    return countToStore(storedText(m_columns->text(), shownCount(num_cols)), num_cols);
}

size_t CGUIActionGrid::cellsToStore() const {
    // Negative counts become 0 before the cast to size_t; stored counts "3" and "4" give 12.
    return static_cast<size_t>(std::max(0, countOf(rowsToStore()))) *
           static_cast<size_t>(std::max(0, countOf(columnsToStore())));
}

bool CGUIActionGrid::confirmDroppingCells(size_t held) {
    // No warning is needed when the stored counts hold at least as many cells as are held now.
    if (cellsToStore() >= held) return true;
    return m_context.services().askWarning(
        this, QStringLiteral("Your total cells are less than the number of stored actions. \n\n"
                             "You will lose some previously defined action data. Do you wish to proceed?"));
}

void CGUIActionGrid::OnOK() {
    // The controller and counts are taken from the controls before accept() closes the dialog.
    controller = m_controller->controller();
    num_rows = rowsToStore();
    num_cols = columnsToStore();
    accept();
}

}  // namespace velkaro::editor
