/*
 * Places an action dialog's own controls on a QGridLayout in which each logical column takes two
 * grid columns, caption then field. Every control gets its object name and control id through
 * identify. Each caption label is named after its field plus "Label", gets the static control id
 * and is the field's buddy. finish must come after the last add, since it stretches the column and
 * row just past the ones in use. showChoice and chosenWord carry a stored word into a list and
 * back.
 */
#include "editor/dialogs/actions/OwnSettingsGrid.h"

#include "editor/dialogs/actions/ActionChoices.h"
#include "gui/ControlIdentity.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace velkaro::editor {

// Zero margins let the grid sit flush in the area the dialog hands over.
OwnSettingsGrid::OwnSettingsGrid(QWidget* ownArea) : m_area(ownArea), m_grid(new QGridLayout(ownArea)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
}

QWidget* OwnSettingsGrid::label(const char* caption, const char* fieldName, QWidget* field) {
    auto* made = identify(new QLabel(QString::fromLatin1(caption), m_area), (std::string(fieldName) + "Label").c_str(),
                          kStaticControlId);
    // As the buddy, the field takes the focus when the label's mnemonic is used.
    made->setBuddy(field);
    return made;
}

QLineEdit* OwnSettingsGrid::addText(int row, int column, const char* caption, const char* name, int id, int span) {
    auto* field = identify(new QLineEdit(m_area), name, id);
    m_grid->addWidget(label(caption, name, field), row, 2 * column);
    // A span of n logical columns covers 2n grid columns less the caption's one. For example, span
    // 2 gives 3 grid columns, so the field reaches the end of the second logical column.
    m_grid->addWidget(field, row, 2 * column + 1, 1, 2 * span - 1);
    return field;
}

QComboBox* OwnSettingsGrid::addList(int row, int column, const char* caption, const char* name, int id,
                                    const ChoiceList& list) {
    auto* field = identify(new QComboBox(m_area), name, id);
    for (const char* item : list.captions) field->addItem(QString::fromLatin1(item));
    m_grid->addWidget(label(caption, name, field), row, 2 * column);
    m_grid->addWidget(field, row, 2 * column + 1);
    return field;
}

RuledNumberBox* OwnSettingsGrid::addNumber(int row, int column, const char* caption, const char* name, int id,
                                           const NumberFieldRule& rule, CaptionSide side) {
    auto* field = identify(new RuledNumberBox(rule, m_area), name, id);
    // A number the user did not type stays as stored, also when the focus
    // passes through its box.
    field->setReformatsOnlyTyped(true);
    const bool captionLeft = side == CaptionSide::Left;
    // With the caption on the right, field and caption swap places: the field takes 2*column and
    // the caption takes 2*column+1.
    m_grid->addWidget(label(caption, name, field), row, 2 * column + (captionLeft ? 0 : 1));
    m_grid->addWidget(field, row, 2 * column + (captionLeft ? 1 : 0));
    return field;
}

QCheckBox* OwnSettingsGrid::addCheck(int row, int column, const char* caption, const char* name, int id) {
    auto* field = identify(new QCheckBox(QString::fromLatin1(caption), m_area), name, id);
    // A check box carries its own caption, so it takes both grid columns of its logical column.
    m_grid->addWidget(field, row, 2 * column, 1, 2);
    return field;
}

OwnSettingsGrid::RadioPair OwnSettingsGrid::addRadioPair(int row, int column, const char* title, const char* groupName,
                                                         const char* firstCaption, const char* firstName, int firstId,
                                                         const char* secondCaption, const char* secondName,
                                                         int secondId) {
    auto* group = identify(new QGroupBox(QString::fromLatin1(title), m_area), groupName, kStaticControlId);
    RadioPair pair{identify(new QRadioButton(QString::fromLatin1(firstCaption), group), firstName, firstId),
                   identify(new QRadioButton(QString::fromLatin1(secondCaption), group), secondName, secondId)};
    auto* buttons = new QHBoxLayout(group);
    buttons->addWidget(pair.first);
    buttons->addWidget(pair.second);
    buttons->addStretch();
    // Both buttons have the group box as parent, so Qt's auto-exclusive radio buttons keep only
    // one checked. Checking the first one here means the pair never starts with neither selected.
    pair.first->setChecked(true);
    m_grid->addWidget(group, row, 2 * column, 1, 2);
    return pair;
}

void OwnSettingsGrid::finish() {
    // columnCount() and rowCount() are one past the last index in use, so the stretch goes to an
    // empty column and row beyond the fields. A field added after this call could land in that
    // stretching column or row.
    m_grid->setColumnStretch(m_grid->columnCount(), 1);
    m_grid->setRowStretch(m_grid->rowCount(), 1);
}

void showChoice(QComboBox* list, const ChoiceList& choices, const std::string& stored) {
    list->setCurrentIndex(choiceIndex(choices, stored));
}

std::string chosenWord(const QComboBox* list, const ChoiceList& choices, const std::string& stored) {
    // An index below 0 means no item is shown, so the stored word goes back unchanged.
    if (list->currentIndex() < 0) return stored;
    return choiceWord(choices, list->currentIndex());
}

}  // namespace velkaro::editor
