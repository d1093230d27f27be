/*
 * Implements the bindings page. It shows three lists: the bindings of the current group, and the
 * conditions and actions of the marked binding, each with New, Delete, Up and Down buttons placed
 * from dialog-unit rectangles and resize rules. SetGroup copies the group's binding pointers into
 * m_bindings, whose order the binding rows follow index by index. RefreshLists rebuilds both lower
 * lists from the marked binding and then UpdateButtons enables controls by row counts. Each change
 * goes through EditorGame or EditorBinding, then rebuildGroupIndex, then the context's RefreshAll,
 * and finally the rows are selected again by index.
 */
#include "editor/pages/CBindingsDlg.h"

#include "editor/dialogs/CGUIBinding.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/dialogs/DialogTexts.h"
#include "editor/main/EditorContext.h"
#include "editor/main/EditorServices.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/BindingRows.h"
#include "editor/pages/PageLists.h"
#include "editor/pages/RowDragImage.h"
#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"
#include "gui/ImageButtons.h"
#include "gui/ToolTips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

namespace velkaro::editor {
namespace {

// The page as it is laid down, in dialog units.
constexpr int kBindingsTemplateWidth = 378;
// The laid-down size of 378 by 277 dialog units is converted to pixels with the page font's
// DialogUnits and recorded, so that m_layout can scale from it.
constexpr int kBindingsTemplateHeight = 277;

template <size_t N>
void fillRow(QTreeWidgetItem* item, const std::array<std::string, N>& texts) {
    // N comes from the array type, so the same template fills 2 columns for bindings and actions
    // and 4 for conditions.
    for (size_t column = 0; column < N; ++column) item->setText(static_cast<int>(column), shownText(texts[column]));
}

// Counts top-level items only; the lists hold no child items.
int rowCount(const QTreeWidget* list) { return list->topLevelItemCount(); }

}  // namespace

CBindingsDlg::CBindingsDlg(EditorContext& context, QWidget* parent)
    : EditorPage(context, parent), m_factory(&DialogFactory::standard()) {
    setObjectName(QStringLiteral("BindingsPage"));
    buildControls();
    UpdateButtons();
}

CBindingsDlg::~CBindingsDlg() {
    // A drag in progress lets go of the application's events and the cursor.
    if (m_isDragging) endDrag();
}

void CBindingsDlg::buildControls() {
    const DialogUnits units(font());
    using S = Share;
    m_layout.setRecordedSize(units.size(kBindingsTemplateWidth, kBindingsTemplateHeight));

    // Below its laid-down width (the window's minimum is narrower) the
    // bindings column keeps its width and place, so its caption and four
    // buttons keep their room; the conditions and actions lists give up the
    // whole shrink, their buttons still following their right edge.
    const auto button = [&](ButtonPicture picture, const char* toolTip, const char* name, int id, QRect rect,
                            ResizeRule rule, std::optional<ResizeRule> shrink = {}) {
        // identify gives each control its object name and numeric id.
        auto* made = identify(makeImageButton(picture, QString::fromUtf8(toolTip), this), name, id);
        // A button made without a shrink rule moves the same way when the page shrinks as when it
        // grows. This is how the condition and action buttons keep following their list's right
        // edge.
        m_layout.add(made, rect, rule, shrink.value_or(rule));
        return made;
    };
    const auto list = [&](const QStringList& columns, const char* toolTip, const char* name, int id, QRect rect,
                          ResizeRule rule, ResizeRule shrink) {
        QTreeWidget* made = identify(makePageList(this, columns), name, id);
        setTimedToolTip(made, QString::fromUtf8(toolTip));
        m_layout.add(made, rect, rule, shrink);
        return made;
    };
    const auto caption = [&](const char* text, const char* name, int id, QRect rect, ResizeRule rule,
                             ResizeRule shrink) {
        auto* made = identify(new QLabel(QString::fromLatin1(text), this), name, id);
        m_layout.add(made, rect, rule, shrink);
        return made;
    };

    const ResizeRule halfRight{S::Half, S::None, S::None, S::None};
    const ResizeRule fullRight{S::Full, S::None, S::None, S::None};
    const ResizeRule fullRightHalfDown{S::Full, S::Half, S::None, S::None};
    const ResizeRule stays{};
    const ResizeRule halfDown{S::None, S::Half, S::None, S::None};

    // The bindings caption takes kStaticControlId, while the other two captions have their own
    // ids.
    m_bindingsCaption = caption("Bindings", "bindingsCaption", kStaticControlId, units.rect(7, 12, 66, 8), {}, stays);
    m_newBinding = button(ButtonPicture::Add, "Creates a new binding.", "newBinding", 1065,
                          units.rect(75, 10, 14, 12), halfRight, stays);
    m_bindingUp = button(ButtonPicture::Up, "Move the selected binding up in the bindings list.", "bindingUp", 1069,
                         units.rect(91, 10, 14, 12), halfRight, stays);
    m_bindingDown = button(ButtonPicture::Down, "Move the selected binding down in the bindings list.", "bindingDown",
                           1070, units.rect(107, 10, 14, 12), halfRight, stays);
    m_deleteBinding = button(ButtonPicture::Delete, "Deletes the selected binding.", "deleteBinding", 1062,
                             units.rect(122, 10, 14, 12), halfRight, stays);
    m_bindingsList = list({QStringLiteral("Name"), QStringLiteral("Enabled")},
                          "The bindings list for the selected binding broup.", "bindingsList", 1057,
                          units.rect(7, 24, 130, 253), {S::None, S::None, S::Half, S::Full},
                          {S::None, S::None, S::None, S::Full});

    m_conditionsCaption =
        caption("Conditions", "conditionsCaption", 1341, units.rect(145, 13, 56, 8), halfRight, stays);
    m_newCondition = button(ButtonPicture::Add, "Create a new condition for the selected binding", "newCondition",
                            1086, units.rect(309, 10, 14, 12), fullRight);
    m_conditionUp = button(ButtonPicture::Up, "", "conditionUp", 1072, units.rect(325, 10, 14, 12), fullRight);
    m_conditionDown =
        button(ButtonPicture::Down, "", "conditionDown", 1074, units.rect(341, 10, 14, 12), fullRight);
    m_deleteCondition = button(ButtonPicture::Delete, "Delete the selected condition", "deleteCondition", 1014,
                               units.rect(356, 10, 14, 12), fullRight);
    // One titled column and three untitled ones, matching the four texts of conditionRow.
    m_conditionsList = list({QStringLiteral("Type"), QString(), QString(), QString()},
                            "The condition list for the selected binding", "conditionsList", 1054,
                            units.rect(144, 24, 226, 104), {S::Half, S::None, S::Half, S::Half},
                            {S::None, S::None, S::Full, S::Half});

    m_actionsCaption =
        caption("Actions", "actionsCaption", 1342, units.rect(146, 138, 56, 8), {S::Half, S::Half, S::None, S::None},
                halfDown);
    m_newAction = button(ButtonPicture::Add, "Create a new action for the selected binding", "newAction", 1077,
                         units.rect(309, 135, 14, 12), fullRightHalfDown);
    m_actionUp = button(ButtonPicture::Up, "", "actionUp", 1080, units.rect(325, 135, 14, 12), fullRightHalfDown);
    m_actionDown =
        button(ButtonPicture::Down, "", "actionDown", 1083, units.rect(341, 135, 14, 12), fullRightHalfDown);
    m_deleteAction = button(ButtonPicture::Delete, "Deletes the selected action.", "deleteAction", 1060,
                            units.rect(356, 135, 14, 12), fullRightHalfDown);
    // Two columns, matching the two texts of actionRow.
    m_actionsList = list({QStringLiteral("Type"), QString()}, "The action list for the selected binding",
                         "actionsList", 1052, units.rect(144, 149, 226, 128), {S::Half, S::Half, S::Half, S::Half},
                         {S::None, S::Half, S::Full, S::Half});

    // Starting widths, as shares of each list's width; a refresh fits them to
    // their texts.
    const auto share = [](QTreeWidget* target, std::initializer_list<int> percents) {
        int column = 0;
        // Percents apply to the width at build time, in integer arithmetic. A 200-pixel conditions
        // list gets 100, 60 and 40 pixels; the last column of the bindings and actions lists is
        // not set here.
        for (const int percent : percents) target->setColumnWidth(column++, target->width() * percent / 100);
    };
    share(m_bindingsList, {72});
    share(m_conditionsList, {50, 30, 20});
    share(m_actionsList, {50});

    connect(m_newBinding, &QToolButton::clicked, this, &CBindingsDlg::OnNewBinding);
    connect(m_deleteBinding, &QToolButton::clicked, this, &CBindingsDlg::OnDeleteBinding);
    connect(m_bindingUp, &QToolButton::clicked, this, &CBindingsDlg::OnBindingUp);
    connect(m_bindingDown, &QToolButton::clicked, this, &CBindingsDlg::OnBindingDown);
    connect(m_newCondition, &QToolButton::clicked, this, &CBindingsDlg::OnNewCondition);
    connect(m_newAction, &QToolButton::clicked, this, &CBindingsDlg::OnNewAction);
    connect(m_deleteCondition, &QToolButton::clicked, this, &CBindingsDlg::OnDeleteCondition);
    connect(m_conditionUp, &QToolButton::clicked, this, &CBindingsDlg::OnConditionUp);
    connect(m_conditionDown, &QToolButton::clicked, this, &CBindingsDlg::OnConditionDown);
    connect(m_deleteAction, &QToolButton::clicked, this, &CBindingsDlg::OnDeleteAction);
    connect(m_actionUp, &QToolButton::clicked, this, &CBindingsDlg::OnActionUp);
    connect(m_actionDown, &QToolButton::clicked, this, &CBindingsDlg::OnActionDown);
    connect(m_bindingsList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OnEditBinding(m_bindingsList->indexOfTopLevelItem(item)); });
    connect(m_conditionsList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OnEditCondition(m_conditionsList->indexOfTopLevelItem(item)); });
    connect(m_actionsList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OnEditAction(m_actionsList->indexOfTopLevelItem(item)); });
    connect(m_bindingsList, &QTreeWidget::currentItemChanged, this, [this] {
        // Marking another binding rebuilds the conditions and actions lists, but not while
        // m_isDragging is set.
        if (!m_isDragging) RefreshLists();
    });
    for (QTreeWidget* source : {m_bindingsList, m_conditionsList, m_actionsList}) {
        // Events sent to the viewport of all three lists go to this page's eventFilter first.
        source->viewport()->installEventFilter(this);
    }
}

// ---- filling

void CBindingsDlg::SetGroup(EditorGame* game, const std::string& group) {
    // A null game gives an empty binding list, and every button that needs m_game then does
    // nothing.
    m_game = game;
    // The pointers are not owned by the page: the game takes bindings by unique_ptr in addBinding.
    m_bindings = game ? game->getBindingsInGroup(group) : std::vector<EditorBinding*>();
    fillBindingRows();
    RefreshLists();
}

void CBindingsDlg::fillBindingRows() {
    // Signals stay blocked while rows are rebuilt and the first one is marked, so
    // currentItemChanged does not run RefreshLists for each row; SetGroup calls it once
    // afterwards.
    const QSignalBlocker blocker(m_bindingsList);
    m_bindingsList->clear();
    for (const EditorBinding* binding : m_bindings) {
        auto* item = new QTreeWidgetItem(m_bindingsList);
        fillRow(item, bindingRow(*binding));
    }
    fitColumns(m_bindingsList);
    markRow(m_bindingsList, 0);
}

EditorBinding* CBindingsDlg::markedBinding() const {
    const int row = markedRow(m_bindingsList);
    // Row i stands for m_bindings[i]. A row of -1, or one outside the vector, gives null, and
    // every caller checks for that.
    return row >= 0 && row < static_cast<int>(m_bindings.size()) ? m_bindings[static_cast<size_t>(row)] : nullptr;
}

void CBindingsDlg::RefreshLists() {
    // Both lists are always cleared, so with no marked binding they stay empty and their buttons
    // are disabled.
    m_conditionsList->clear();
    m_actionsList->clear();
    if (const EditorBinding* binding = markedBinding()) {
        for (const CZVKCondition* condition : binding->getConditions()) {
            fillRow(new QTreeWidgetItem(m_conditionsList), conditionRow(*condition));
        }
        fitColumns(m_conditionsList);
        for (const CZVKAction* action : binding->getActions()) {
            fillRow(new QTreeWidgetItem(m_actionsList), actionRow(*action));
        }
        fitColumns(m_actionsList);
        markRow(m_conditionsList, 0);
        markRow(m_actionsList, 0);
    }
    UpdateButtons();
}

// For example, one binding with three conditions and no actions enables Delete Binding and the
// three condition buttons, but leaves Binding Up and Down, and every action button except New
// Action, disabled.
void CBindingsDlg::UpdateButtons() {
    const int bindings = rowCount(m_bindingsList);
    const int conditions = rowCount(m_conditionsList);
    const int actions = rowCount(m_actionsList);
    m_deleteBinding->setEnabled(bindings > 0);
    m_bindingUp->setEnabled(bindings > 1);
    m_bindingDown->setEnabled(bindings > 1);
    // The lower lists and their New buttons need at least one binding row.
    for (QWidget* control : {static_cast<QWidget*>(m_conditionsList), static_cast<QWidget*>(m_actionsList),
                             static_cast<QWidget*>(m_newCondition), static_cast<QWidget*>(m_newAction)}) {
        control->setEnabled(bindings > 0);
    }
    m_deleteCondition->setEnabled(conditions > 0);
    m_conditionUp->setEnabled(conditions > 1);
    m_conditionDown->setEnabled(conditions > 1);
    m_deleteAction->setEnabled(actions > 0);
    m_actionUp->setEnabled(actions > 1);
    m_actionDown->setEnabled(actions > 1);
}

void CBindingsDlg::selectBindingRow(int row) {
    {
        // The row is selected with signals blocked, and then one explicit RefreshLists follows, so
        // the lower lists are rebuilt exactly once.
        const QSignalBlocker blocker(m_bindingsList);
        selectRow(m_bindingsList, row);
    }
    RefreshLists();
}

void CBindingsDlg::reselectAfterRefresh(int bindingRow, QTreeWidget* list, int row) {
    context().RefreshAll();
    selectBindingRow(bindingRow);
    if (rowCount(list) == 0) return;
    // Clamps to the last row. Deleting row 3 of 4 leaves rows 0 to 2, so min(3, 2) selects row 2.
    selectRow(list, std::min(row, rowCount(list) - 1));
    list->setFocus();
}

// ---- bindings

void CBindingsDlg::OnNewBinding() {
    if (!m_game) return;
    CGUIBinding dialog(context().services(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    auto binding = std::make_unique<EditorBinding>();
    binding->setName(dialog.GetName().toStdString());
    binding->setHidden(dialog.GetHidden().toStdString());
    // The dialog gives flags as text, and only the exact text "true" sets a flag.
    binding->setToggle(dialog.GetToggle() == QStringLiteral("true"));
    binding->setStartDisabled(dialog.GetStartDisabled() == QStringLiteral("true"));
    // The new binding joins the group the context currently shows.
    binding->setGroup(context().currentGroup());
    m_game->addBinding(std::move(binding));
    m_game->rebuildGroupIndex();
    context().RefreshAll();
    selectBindingRow(rowCount(m_bindingsList) - 1);
    m_bindingsList->setFocus();
}

void CBindingsDlg::OnEditBinding(int row) {
    // The range check also turns away the -1 that a non-top-level item gives.
    if (!m_game || row < 0 || row >= static_cast<int>(m_bindings.size())) return;
    EditorBinding* binding = m_bindings[static_cast<size_t>(row)];
    CGUIBinding dialog(context().services(), this);
    dialog.m_name = shownText(binding->getName());
    dialog.m_hidden = shownText(binding->getHidden());
    // flagText turns the two flags back into the text the dialog compares with "true".
    dialog.m_startDisabled = QString::fromLatin1(flagText(binding->getStartDisabled()).c_str());
    dialog.m_toggle = QString::fromLatin1(flagText(binding->getToggle()).c_str());
    if (dialog.exec() != QDialog::Accepted) return;
    binding->setName(storedText(dialog.GetName(), binding->getName()));
    binding->setHidden(storedText(dialog.GetHidden(), binding->getHidden()));
    binding->setToggle(dialog.GetToggle() == QStringLiteral("true"));
    binding->setStartDisabled(dialog.GetStartDisabled() == QStringLiteral("true"));
    m_game->rebuildGroupIndex();
    context().RefreshAll();
    selectBindingRow(rowCount(m_bindingsList) - 1);
    m_bindingsList->setFocus();
}

void CBindingsDlg::OnDeleteBinding() {
    // The row is read first, because the rows are cleared before the refresh.
    const int row = markedRow(m_bindingsList);
    EditorBinding* binding = markedBinding();
    if (!m_game || !binding) return;
    if (!context().services().askWarning(this, QStringLiteral("Are you sure you want to delete this binding?"))) {
        return;
    }
    m_game->deleteBinding(binding);
    // m_bindings and the rows are emptied together, so no row index refers to the deleted binding.
    m_bindings.clear();
    m_bindingsList->clear();
    m_game->rebuildGroupIndex();
    context().RefreshAll();
    const int rows = rowCount(m_bindingsList);
    if (rows > 0) {
        // Clamps like reselectAfterRefresh: deleting the last of 5 rows selects row 3. With no
        // rows left, nothing is selected.
        selectBindingRow(std::min(row, rows - 1));
        m_bindingsList->setFocus();
    }
}

void CBindingsDlg::OnBindingUp() {
    const int row = markedRow(m_bindingsList);
    EditorBinding* binding = markedBinding();
    if (m_game && binding && m_game->moveBindingUp(binding)) {
        m_game->rebuildGroupIndex();
        context().RefreshAll();
        selectBindingRow(row - 1);
    }
    m_bindingsList->setFocus();
}

void CBindingsDlg::OnBindingDown() {
    const int row = markedRow(m_bindingsList);
    EditorBinding* binding = markedBinding();
    if (m_game && binding && m_game->moveBindingDown(binding)) {
        m_game->rebuildGroupIndex();
        context().RefreshAll();
        selectBindingRow(row + 1);
    }
    m_bindingsList->setFocus();
}

// ---- conditions and actions

void CBindingsDlg::OnDeleteCondition() {
    const int bindingRow = markedRow(m_bindingsList);
    const int row = markedRow(m_conditionsList);
    EditorBinding* binding = markedBinding();
    // The row is checked against the model's conditions, not the list's rows.
    if (!m_game || !binding || row < 0 || row >= static_cast<int>(binding->getConditions().size())) return;
    if (!context().services().askWarning(this, QStringLiteral("Are you sure you want to delete this condition?"))) {
        return;
    }
    // The condition to remove is found by the marked row's index in the binding's own order.
    binding->removeCondition(binding->getConditions()[static_cast<size_t>(row)]);
    m_game->rebuildGroupIndex();
    reselectAfterRefresh(bindingRow, m_conditionsList, row);
}

void CBindingsDlg::OnDeleteAction() {
    const int bindingRow = markedRow(m_bindingsList);
    const int row = markedRow(m_actionsList);
    EditorBinding* binding = markedBinding();
    if (!m_game || !binding || row < 0 || row >= static_cast<int>(binding->getActions().size())) return;
    if (!context().services().askWarning(this, QStringLiteral("Are you sure you want to delete this action?"))) {
        return;
    }
    binding->removeAction(binding->getActions()[static_cast<size_t>(row)]);
    m_game->rebuildGroupIndex();
    reselectAfterRefresh(bindingRow, m_actionsList, row);
}

// Up is step -1 and Down is +1; moveCondition and moveAction select the row at row + step.
void CBindingsDlg::OnConditionUp() { moveCondition(-1); }
void CBindingsDlg::OnConditionDown() { moveCondition(+1); }
void CBindingsDlg::OnActionUp() { moveAction(-1); }
void CBindingsDlg::OnActionDown() { moveAction(+1); }

void CBindingsDlg::moveCondition(int step) {
    const int bindingRow = markedRow(m_bindingsList);
    const int row = markedRow(m_conditionsList);
    EditorBinding* binding = markedBinding();
    // The list is copied. With no marked binding it is empty, so the range check fails and only
    // the focus changes.
    const std::vector<CZVKCondition*> conditions = binding ? binding->getConditions() : std::vector<CZVKCondition*>();
    if (m_game && row >= 0 && row < static_cast<int>(conditions.size())) {
        CZVKCondition* condition = conditions[static_cast<size_t>(row)];
        // Rows are selected again only when the binding reports a move. Moving row 2 up selects
        // row 1.
        if (step < 0 ? binding->moveConditionUp(condition) : binding->moveConditionDown(condition)) {
            m_game->rebuildGroupIndex();
            reselectAfterRefresh(bindingRow, m_conditionsList, row + step);
        }
    }
    m_conditionsList->setFocus();
}

void CBindingsDlg::moveAction(int step) {
    const int bindingRow = markedRow(m_bindingsList);
    const int row = markedRow(m_actionsList);
    EditorBinding* binding = markedBinding();
    const std::vector<CZVKAction*> actions = binding ? binding->getActions() : std::vector<CZVKAction*>();
    if (m_game && row >= 0 && row < static_cast<int>(actions.size())) {
        CZVKAction* action = actions[static_cast<size_t>(row)];
        if (step < 0 ? binding->moveActionUp(action) : binding->moveActionDown(action)) {
            m_game->rebuildGroupIndex();
            reselectAfterRefresh(bindingRow, m_actionsList, row + step);
        }
    }
    m_actionsList->setFocus();
}

// ---- window

void CBindingsDlg::resizeEvent(QResizeEvent* event) {
    EditorPage::resizeEvent(event);
    // The base class handles the resize first, then every control is placed again for the new
    // size.
    m_layout.apply(size());
}

void CBindingsDlg::keyPressEvent(QKeyEvent* event) {
    // Escape never closes anything from a page.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Every other key goes to EditorPage's handler.
    EditorPage::keyPressEvent(event);
}

}  // namespace velkaro::editor
