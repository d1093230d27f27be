// The report lists of the editor's pages: one row per entry, whole rows
// selected, one at a time, no sorting and no editing in place. A list's
// "mark" is its current row (the row commands work on), which may be set
// without the row being highlighted.
#pragma once

#include <QStringList>

class QTreeWidget;
class QWidget;

namespace velkaro::editor {

// The settings lists of the Mouse Pointer and Joystick pages: whole rows,
// no editing in place, headings that cannot be clicked.
QTreeWidget* makeSettingsList(QWidget* parent, const QStringList& columns);
// A report list: a settings list whose rows are chosen one at a time and
// cannot be dragged, and whose headings stay in place.
QTreeWidget* makePageList(QWidget* parent, const QStringList& columns);

// The marked row; -1 for none.
int markedRow(const QTreeWidget* list);
// Marks the row without highlighting it (-1: no row).
void markRow(QTreeWidget* list, int row);
// Marks and highlights the row; -1 (or a row past the end) marks and
// highlights nothing.
void selectRow(QTreeWidget* list, int row);

// Fits every column but the last to its texts and its heading, plus a
// character of room; the last column takes the rest of the width.
void fitColumns(QTreeWidget* list);

}  // namespace velkaro::editor
