/*
 * Builds the pages' QTreeWidget lists and moves their current row. makeSettingsList gives a flat,
 * read-only list of whole rows, and makePageList adds one-at-a-time selection on top of it. The
 * mark helpers work through the selection model's current index, so a row can be current with or
 * without being highlighted.
 */
#include "editor/pages/PageLists.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace velkaro::editor {

QTreeWidget* makeSettingsList(QWidget* parent, const QStringList& columns) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(columns);
    // No root decoration and no expanding keep the tree a flat one-level list.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Headings that cannot be clicked give no way to sort; the last column takes the width left
    // over.
    list->header()->setSectionsClickable(false);
    list->header()->setStretchLastSection(true);
    return list;
}

QTreeWidget* makePageList(QWidget* parent, const QStringList& columns) {
    QTreeWidget* list = makeSettingsList(parent, columns);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(false);
    list->header()->setSectionsMovable(false);
    list->header()->setMinimumSectionSize(16);
    return list;
}

int markedRow(const QTreeWidget* list) {
    const QModelIndex current = list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void markRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    // A row out of range has no item, and the resulting invalid index clears the current row.
    const QModelIndex index = item ? list->indexFromItem(item) : QModelIndex();
    // NoUpdate moves the current index without changing which rows are selected.
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void selectRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    if (!item) {
        // Clearing the selection model drops both the highlight and the current index.
        list->selectionModel()->clear();
        return;
    }
    list->selectionModel()->setCurrentIndex(list->indexFromItem(item),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void fitColumns(QTreeWidget* list) {
    // A character's room between the columns keeps short texts apart.
    const int gap = list->fontMetrics().averageCharWidth();
    // The column + 1 test leaves the last column alone, since it stretches anyway.
    for (int column = 0; column + 1 < list->columnCount(); ++column) {
        list->resizeColumnToContents(column);
        // With a fitted width of 80 pixels and an average character width of 7, the column becomes
        // 87.
        list->setColumnWidth(column, list->columnWidth(column) + gap);
    }
}

}  // namespace velkaro::editor
