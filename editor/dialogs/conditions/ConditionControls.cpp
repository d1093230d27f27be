/*
 * Lays out condition dialog controls on a four-column grid of label and control pairs. Also builds
 * and reads word lists whose selection is stored as lower-cased text.
 */
#include "editor/dialogs/conditions/ConditionControls.h"

#include "gui/ControlIdentity.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace velkaro::editor {

// Columns 0 and 2 hold labels and columns 1 and 3 hold controls. Only the control columns stretch,
// and each is at least 14 average characters wide.
ConditionGrid::ConditionGrid(QWidget* area) : m_area(area), m_grid(new QGridLayout(area)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(3, 1);
    m_grid->setColumnMinimumWidth(1, area->fontMetrics().averageCharWidth() * 14);
    m_grid->setColumnMinimumWidth(3, area->fontMetrics().averageCharWidth() * 14);
}

QLabel* ConditionGrid::add(int row, int column, const char* caption, const char* labelName, QWidget* control) {
    auto* label = identify(new QLabel(QString::fromLatin1(caption), m_area), labelName, kStaticControlId);
    label->setBuddy(control);
    // Column 1 maps to cells 2 and 3, so add(1, 1, ...) puts the label in grid column 2 and the
    // control in column 3.
    m_grid->addWidget(label, row, column * 2);
    m_grid->addWidget(control, row, column * 2 + 1);
    return label;
}

void ConditionGrid::add(int row, int column, QWidget* control) { m_grid->addWidget(control, row, column * 2, 1, 2); }

void ConditionGrid::addAcross(int row, QWidget* control) { m_grid->addWidget(control, row, 0, 1, 4); }

QComboBox* makeWordList(QWidget* parent, std::span<const char* const> entries, const char* name, int controlId) {
    auto* list = identify(new QComboBox(parent), name, controlId);
    for (const char* entry : entries) list->addItem(QString::fromLatin1(entry));
    return list;
}

// An entry past the list's end selects nothing (index -1), which chosenWord treats as no choice.
void selectEntry(QComboBox* list, int entry) { list->setCurrentIndex(entry < list->count() ? entry : -1); }

std::string chosenWord(const QComboBox* list, const std::string& kept) {
    if (list->currentIndex() < 0) return kept;
    // Lower-casing means a list entry such as "Left" is stored as "left".
    return list->currentText().toLower().toStdString();
}

}  // namespace velkaro::editor
