// Lays out the own controls of an action dialog in rows at the top of the
// dialog (CUIAction::ownArea()), each field with its caption on its left,
// and carries texts between the model's form and the controls: a box or list
// the user did not change gives back the stored text unchanged.
#pragma once

#include "editor/dialogs/RuledNumberBox.h"

#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace velkaro::editor {

struct ChoiceList;

class OwnSettingsGrid {
public:
    explicit OwnSettingsGrid(QWidget* ownArea);

    // A field at (row, column) of the grid; `span` columns of fields wide.
    QLineEdit* addText(int row, int column, const char* caption, const char* name, int id, int span = 1);
    QComboBox* addList(int row, int column, const char* caption, const char* name, int id, const ChoiceList& list);
    // A number box with its arrows; its caption on its left, or right of the
    // arrows where the dialog asks for it.
    enum class CaptionSide { Left, Right };
    RuledNumberBox* addNumber(int row, int column, const char* caption, const char* name, int id,
                              const NumberFieldRule& rule, CaptionSide side = CaptionSide::Left);
    QCheckBox* addCheck(int row, int column, const char* caption, const char* name, int id);
    // A group box holding two radio buttons side by side; the first is
    // checked unless the second is.
    struct RadioPair {
        QRadioButton* first;
        QRadioButton* second;
    };
    RadioPair addRadioPair(int row, int column, const char* title, const char* groupName, const char* firstCaption,
                           const char* firstName, int firstId, const char* secondCaption, const char* secondName,
                           int secondId);
    // Keeps the fields at the top left when the dialog is wider.
    void finish();

private:
    QWidget* label(const char* caption, const char* fieldName, QWidget* field);

    QWidget* m_area;
    QGridLayout* m_grid;
};

// A list shows the item of the stored text (ActionChoices.h).
void showChoice(QComboBox* list, const ChoiceList& choices, const std::string& stored);
// The word of the list's item; the stored text when no item is shown.
std::string chosenWord(const QComboBox* list, const ChoiceList& choices, const std::string& stored);

}  // namespace velkaro::editor
