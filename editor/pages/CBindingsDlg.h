// The Bindings page ("Bindings" tab): the bindings of the current game and
// binding group, and the conditions and actions of the marked binding. It
// works on the live model: every command changes the game at once, rebuilds
// its group index where bindings or their contents changed and asks the main
// window to refresh every page (EditorContext::RefreshAll, which comes back
// through SetGroup); then it marks and highlights its rows again.
//
// A list's mark is its current row: the bindings list's mark names the
// binding whose conditions and actions are shown, and the row the commands
// work on. Creating and editing conditions and actions (through the type
// pickers and the dialog factory) live in CBindingsDlgEditing.cpp, dragging
// rows between the lists in CBindingsDlgDrag.cpp.
#pragma once

#include "editor/main/EditorPage.h"
#include "gui/AnchoredLayout.h"

#include <memory>
#include <vector>

class QLabel;
class RowDragImage;
class QToolButton;
class QTreeWidget;

namespace velkaro::editor {

class CZVKAction;
class CZVKCondition;
class DialogFactory;
class EditorBinding;

class CBindingsDlg : public EditorPage {
    Q_OBJECT

public:
    CBindingsDlg(EditorContext& context, QWidget* parent);
    ~CBindingsDlg() override;

    // Shows the group's bindings, row 0 marked (not highlighted); a null game
    // empties the page and lets go of the game.
    void SetGroup(EditorGame* game, const std::string& group) override;
    // Shows the conditions and actions of the marked binding.
    void RefreshLists();
    void UpdateButtons();

    // ---- bindings
    void OnNewBinding();
    void OnEditBinding(int row);
    void OnDeleteBinding();
    void OnBindingUp();
    void OnBindingDown();
    // ---- conditions and actions: create and edit through the pickers and
    // the dialog factory (CBindingsDlgEditing.cpp)
    void OnNewCondition();
    void OnEditCondition(int row);
    void OnNewAction();
    void OnEditAction(int row);
    // The factory whose dialogs edit conditions and actions (the standard
    // one unless a test sets another).
    void setDialogFactory(const DialogFactory& factory) { m_factory = &factory; }

    // ---- conditions and actions: delete and reorder
    void OnDeleteCondition();
    void OnConditionUp();
    void OnConditionDown();
    void OnDeleteAction();
    void OnActionUp();
    void OnActionDown();

    // ---- dragging rows (CBindingsDlgDrag.cpp): a row of a list is dragged
    // with the left button, within its list to reorder it, from the
    // conditions or actions list onto a binding, and from the bindings list
    // onto a game or binding group of the main window. Ctrl held makes a
    // copy. A drop onto the dragged row itself changes nothing.
    bool isDragging() const { return m_isDragging; }
    bool dragCopies() const { return m_dragCopy; }

    EditorGame* game() const { return m_game; }
    const std::vector<EditorBinding*>& bindings() const { return m_bindings; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void fillBindingRows();
    // The marked binding; null when the mark names none.
    EditorBinding* markedBinding() const;
    // Marks and highlights a row of the bindings list and shows its
    // conditions and actions.
    void selectBindingRow(int row);
    // After a command changed the binding's conditions or actions: refresh
    // everything, then mark the binding and the row of the list again.
    void reselectAfterRefresh(int bindingRow, QTreeWidget* list, int row);
    void moveCondition(int step);
    void moveAction(int step);
    // The tails of the condition and action commands: add a new one to the
    // binding, refresh, then mark the binding and the last row of the list.
    void StoreCondition(EditorBinding& binding, std::unique_ptr<CZVKCondition> created, int bindingRow);
    void CommitAction(EditorBinding& binding, std::unique_ptr<CZVKAction> created, int bindingRow);
    void finishEdit(int bindingRow, QTreeWidget* list);

    // Dragging: the begin-drag step (a row pressed and the pointer moved far
    // enough), then every pointer move, the release and the drop.
    bool watchListPointer(QTreeWidget* list, QEvent* event);
    void BeginDrag(QTreeWidget* list, int row, Qt::KeyboardModifiers modifiers);
    void OnDragMove(Qt::KeyboardModifiers modifiers);
    void OnMouseMove(const QPoint& globalPointer, Qt::KeyboardModifiers modifiers);
    void OnLButtonUp(const QPoint& globalPointer, Qt::KeyboardModifiers modifiers);
    void OnDrop(QTreeWidget* target, QTreeWidget* source, bool copy);
    // Lets go of the pointer, the picture, the cursor and the highlight.
    void endDrag();
    // The list whose rows lie under the pointer; null for anything else.
    QTreeWidget* listAt(const QPoint& globalPointer) const;
    bool acceptsDrop(const QTreeWidget* target) const;
    void setDropHighlight(QTreeWidget* list, int row, bool on);

    EditorGame* m_game = nullptr;
    std::vector<EditorBinding*> m_bindings;
    const DialogFactory* m_factory;

    // Drag state.
    bool m_isDragging = false;
    bool m_dragCopy = false;
    QTreeWidget* m_dragList = nullptr;
    int m_dragItem = -1;
    QTreeWidget* m_hoverList = nullptr;
    int m_dropItem = -1;
    QTreeWidget* m_dropList = nullptr;
    std::unique_ptr<RowDragImage> m_dragImage;
    // A row pressed with the left button, which may start a drag.
    QTreeWidget* m_pressList = nullptr;
    int m_pressRow = -1;
    QPoint m_pressPoint;
    AnchoredLayout m_layout;

    QLabel* m_bindingsCaption = nullptr;
    QToolButton* m_newBinding = nullptr;
    QToolButton* m_bindingUp = nullptr;
    QToolButton* m_bindingDown = nullptr;
    QToolButton* m_deleteBinding = nullptr;
    QTreeWidget* m_bindingsList = nullptr;
    QLabel* m_conditionsCaption = nullptr;
    QToolButton* m_newCondition = nullptr;
    QToolButton* m_conditionUp = nullptr;
    QToolButton* m_conditionDown = nullptr;
    QToolButton* m_deleteCondition = nullptr;
    QTreeWidget* m_conditionsList = nullptr;
    QLabel* m_actionsCaption = nullptr;
    QToolButton* m_newAction = nullptr;
    QToolButton* m_actionUp = nullptr;
    QToolButton* m_actionDown = nullptr;
    QToolButton* m_deleteAction = nullptr;
    QTreeWidget* m_actionsList = nullptr;
};

}  // namespace velkaro::editor
