#include "runtime/app/ConfigListView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "gui/ControlIdentity.h"
#include "runtime/app/ConfigListModel.h"

namespace {

// Initial widths of columns 1 to 6, as parts of the list's width.
constexpr double kColumnShares[] = {0.1, 0.15, 0.15, 0.1, 0.145, 0.145};

}  // namespace

ConfigListView::ConfigListView(ConfigListModel& model, QWidget* parent) : QTableView(parent), model_(model)
{
    setControlIdentity(this, "configList", 1003);
    setModel(&model);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setControlIdentity(horizontalHeader(), "configListHeader", kStaticControlId);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { model_.sortByColumn(column); });
    connect(&model, &ConfigListModel::forcedLookChanged, this, &ConfigListView::setForcedLook);
    setColumnWidth(0, kGameNameWidth);
}

int ConfigListView::selectionMark() const
{
    // A current row that is not selected (as after the list took the focus)
    // is no selection.
    const QModelIndex current = currentIndex();
    if (!current.isValid() || selectionModel() == nullptr || !selectionModel()->isRowSelected(current.row()))
        return -1;
    return current.row();
}

void ConfigListView::setSelectionMark(int row)
{
    if (row < 0 || row >= model_.rowCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    selectRow(row);
    setCurrentIndex(model_.index(row, 0));
}

void ConfigListView::sizeColumnsToHeaders()
{
    columnsSized_ = true;
    // Each fits its heading; the last one fills the rest. A long text in a
    // row is cut short in its cell instead of pushing the last column out of
    // view.
    QHeaderView* header = horizontalHeader();
    const int last = model_.columnCount() - 1;
    for (int column = 1; column < last; ++column)
        setColumnWidth(column, header->sectionSizeHint(column));
    // The stretched last column never gets narrower than the width it had
    // when the stretching began: that is its heading's.
    header->setStretchLastSection(false);
    setColumnWidth(last, header->sectionSizeHint(last));
    header->setStretchLastSection(true);
}

void ConfigListView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (columnsSized_)
        return;
    const int width = viewport()->width();
    for (int column = 1; column < model_.columnCount(); ++column)
        setColumnWidth(column, static_cast<int>(width * kColumnShares[column - 1]));
}

void ConfigListView::setForcedLook(bool forced)
{
    QPalette colours = palette();
    const QColor background = forced ? QColor(100, 100, 100) : QColor(Qt::white);
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::AlternateBase, background);
    colours.setColor(QPalette::Text, forced ? QColor(Qt::white) : QColor(Qt::black));
    setPalette(colours);
    viewport()->update();
}

void ConfigListView::rememberPosition()
{
    rememberedScroll_ = verticalScrollBar()->value();
    rememberedRow_ = selectionMark();
}

void ConfigListView::restorePosition()
{
    setFocus();
    if (rememberedRow_ >= 0)
        setSelectionMark(rememberedRow_);
    verticalScrollBar()->setValue(rememberedScroll_);
    viewport()->update();
}

void ConfigListView::keyPressEvent(QKeyEvent* event)
{
    // Space ticks the current row's check box, whichever cell is current.
    const QModelIndex current = currentIndex();
    if (event->key() == Qt::Key_Space && current.isValid()) {
        model_.setRowChecked(current.row(), !model_.isChecked(current.row()));
        event->accept();
        return;
    }
    // Moving to another row with the keys is a change of the user's row; a
    // current row the view sets by itself (when it takes the focus) is not.
    const int before = current.row();
    QTableView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after.row() != before)
        model_.currentRowChanged(after.row());
}

void ConfigListView::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        model_.rowClicked(indexAt(event->position().toPoint()).row());
}

void ConfigListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    emit rowMenuRequested(index.row(), event->globalPos());
}
