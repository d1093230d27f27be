// Building blocks of the condition dialogs' own controls: a grid of labelled
// controls in the dialog's own area, and drop-down lists of words whose
// selected entry is stored lower-cased.
#pragma once

#include <span>
#include <string>

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace velkaro::editor {

class ConditionGrid {
public:
    // Lays out the area (the dialog's ownArea()).
    explicit ConditionGrid(QWidget* area);

    QWidget* area() const { return m_area; }
    // A label and its control side by side, in the row's first (column 0)
    // or second (column 1) pair of cells.
    QLabel* add(int row, int column, const char* caption, const char* labelName, QWidget* control);
    // A control alone (a check box) in a pair of cells.
    void add(int row, int column, QWidget* control);
    // A control across the whole row (a group of controls).
    void addAcross(int row, QWidget* control);

private:
    QWidget* m_area;
    QGridLayout* m_grid;
};

// A drop-down list of the entries, named and numbered.
QComboBox* makeWordList(QWidget* parent, std::span<const char* const> entries, const char* name, int controlId);
// Selects the entry; kNoEntry leaves none selected.
void selectEntry(QComboBox* list, int entry);
// The selected entry lower-cased; `kept` while no entry is selected, so a
// stored word the list cannot show survives OK.
std::string chosenWord(const QComboBox* list, const std::string& kept);

}  // namespace velkaro::editor
