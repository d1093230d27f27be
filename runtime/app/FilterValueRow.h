// One row of the filter dialogs' "Filter Values" group: the caption on the
// left, a FilterValueBox on the right, both with their names, control
// numbers and tool tip.
#pragma once

#include "runtime/app/FilterValueBox.h"

class QGridLayout;

struct FilterValueRow {
    const char* caption;
    const char* editName;
    int editId;
    const char* spinName;
    int spinId;
    const char* toolTip;
};

// Adds the row to the grid of the group that holds the boxes; returns its box.
FilterValueBox* addFilterValueRow(QGridLayout* grid, int row, const FilterValueRow& names,
                                  FilterValueBox::StepRule rule);
