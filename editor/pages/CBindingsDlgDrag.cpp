// Dragging rows on the Bindings page. A left-button press on a row followed
// by a move of the drag distance begins a drag: the row's picture follows the
// pointer over the desktop, the row under the pointer is highlighted where a
// drop would be taken (the pointer is an arrow there and a slashed circle
// elsewhere), and Ctrl held makes it a copy (followed on every move, decided
// at the release). While dragging, the page watches the application's
// pointer and key events, so the drag holds wherever the pointer goes.
//
// Accepted targets: bindings rows onto the bindings list, the main window's
// games list and its binding-group list; condition rows onto the conditions
// list and the bindings list; action rows onto the actions list and the
// bindings list.
#include "editor/pages/CBindingsDlg.h"

#include "editor/main/EditorContext.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/PageLists.h"
#include "editor/pages/RowDragImage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

namespace velkaro::editor {
namespace {

int rowAt(const QTreeWidget* list, const QPoint& globalPointer) {
    QTreeWidgetItem* item = list->itemAt(list->viewport()->mapFromGlobal(globalPointer));
    return item ? list->indexOfTopLevelItem(item) : -1;
}

bool copyHeld(Qt::KeyboardModifiers modifiers) { return modifiers.testFlag(Qt::ControlModifier); }

}  // namespace

// ---- events

bool CBindingsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (m_isDragging) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The left button is up though its release never came here (a
            // window took it): the drag is over, without a drop.
            if (!(mouse->buttons() & Qt::LeftButton)) {
                endDrag();
                return false;
            }
            OnMouseMove(mouse->globalPosition().toPoint(), mouse->modifiers());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return true;
            OnLButtonUp(mouse->globalPosition().toPoint(), mouse->modifiers());
            return false;  // the list that was pressed sees its release
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A new press of the left button: its release was lost, and this
            // click is the user's next one, which must not be eaten.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                endDrag();
                return false;
            }
            return true;
        default:
            return EditorPage::eventFilter(watched, event);
        }
    }
    for (QTreeWidget* list : {m_bindingsList, m_conditionsList, m_actionsList}) {
        if (watched == list->viewport() && watchListPointer(list, event)) return true;
    }
    return EditorPage::eventFilter(watched, event);
}

bool CBindingsDlg::watchListPointer(QTreeWidget* list, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressList = nullptr;
        if (mouse->button() != Qt::LeftButton || !list->isEnabled()) return false;
        QTreeWidgetItem* item = list->itemAt(mouse->position().toPoint());
        if (!item) return false;
        m_pressList = list;
        m_pressRow = list->indexOfTopLevelItem(item);
        m_pressPoint = mouse->globalPosition().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_pressList != list || !(mouse->buttons() & Qt::LeftButton)) return false;
        const QPoint pointer = mouse->globalPosition().toPoint();
        // A row held with the button is being dragged, not a selection swept
        // across rows: the list never sees these moves, so the pressed row
        // stays the selected one (and the conditions and actions shown are
        // its binding's) until the drop.
        if ((pointer - m_pressPoint).manhattanLength() < QApplication::startDragDistance()) return true;
        m_pressList = nullptr;
        BeginDrag(list, m_pressRow, mouse->modifiers());
        OnMouseMove(pointer, mouse->modifiers());
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressList = nullptr;
        return false;
    default:
        return false;
    }
}

// ---- the drag

void CBindingsDlg::BeginDrag(QTreeWidget* list, int row, Qt::KeyboardModifiers modifiers) {
    m_dragList = list;
    m_hoverList = list;
    m_dragItem = row;
    m_dragImage = std::make_unique<RowDragImage>(list, row);
    m_dragCopy = copyHeld(modifiers);
    m_dragImage->setCopyMarker(m_dragCopy);
    m_dragImage->show();
    m_isDragging = true;
    m_dropItem = -1;
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    qApp->installEventFilter(this);
}

void CBindingsDlg::OnDragMove(Qt::KeyboardModifiers modifiers) {
    const bool copy = copyHeld(modifiers);
    if (copy == m_dragCopy) return;
    m_dragCopy = copy;
    m_dragImage->setCopyMarker(copy);
}

void CBindingsDlg::OnMouseMove(const QPoint& globalPointer, Qt::KeyboardModifiers modifiers) {
    OnDragMove(modifiers);
    m_dragImage->follow(globalPointer);

    QTreeWidget* under = listAt(globalPointer);
    if (under != m_hoverList) {
        setDropHighlight(m_hoverList, m_dropItem, false);
        m_dropItem = -1;
        m_hoverList = under;
    }
    if (under && acceptsDrop(under)) {
        QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
        setDropHighlight(under, m_dropItem, false);
        m_dropItem = rowAt(under, globalPointer);
        setDropHighlight(under, m_dropItem, true);
    } else {
        QGuiApplication::changeOverrideCursor(Qt::ForbiddenCursor);
    }
}

void CBindingsDlg::OnLButtonUp(const QPoint& globalPointer, Qt::KeyboardModifiers modifiers) {
    // The release point decides, as a last move there would.
    OnMouseMove(globalPointer, modifiers);
    QTreeWidget* source = m_dragList;
    const bool copy = copyHeld(modifiers);
    endDrag();
    m_dropList = listAt(globalPointer);
    if (m_dropList) OnDrop(m_dropList, source, copy);
    m_dropItem = -1;
}

void CBindingsDlg::endDrag() {
    qApp->removeEventFilter(this);
    m_isDragging = false;
    setDropHighlight(m_hoverList, m_dropItem, false);
    m_dragImage.reset();
    QGuiApplication::restoreOverrideCursor();
}

QTreeWidget* CBindingsDlg::listAt(const QPoint& globalPointer) const {
    for (const QWidget* widget = QApplication::widgetAt(globalPointer); widget; widget = widget->parentWidget()) {
        if (auto* list = qobject_cast<QTreeWidget*>(widget->parentWidget())) {
            if (list->viewport() == widget) return list;
        }
        if (widget->isWindow()) break;
    }
    return nullptr;
}

bool CBindingsDlg::acceptsDrop(const QTreeWidget* target) const {
    if (m_dragList == m_bindingsList) {
        return target == m_bindingsList || target == context().gamesListWidget() ||
               target == context().bindingGroupListWidget();
    }
    if (m_dragList == m_conditionsList) return target == m_conditionsList || target == m_bindingsList;
    if (m_dragList == m_actionsList) return target == m_actionsList || target == m_bindingsList;
    return false;
}

void CBindingsDlg::setDropHighlight(QTreeWidget* list, int row, bool on) {
    if (!list) return;
    const QBrush brush = on ? QBrush(list->palette().color(QPalette::Highlight).lighter(160)) : QBrush();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (row >= 0 && i != row) continue;
        if (!on && row < 0 && list->topLevelItem(i)->background(0) == QBrush()) continue;
        for (int column = 0; column < list->columnCount(); ++column) list->topLevelItem(i)->setBackground(column, brush);
    }
}

// ---- the drop

void CBindingsDlg::OnDrop(QTreeWidget* target, QTreeWidget* source, bool copy) {
    if (!target || !source || m_dropItem < 0 || !m_game || !acceptsDrop(target)) return;
    m_dragCopy = copy;
    const std::vector<EditorBinding*> bindings = m_bindings;
    const int bindingRow = markedRow(m_bindingsList);
    const int g = m_dragItem;
    const int d = m_dropItem;
    const auto bindingAt = [&](int row) {
        return row >= 0 && row < static_cast<int>(bindings.size()) ? bindings[static_cast<size_t>(row)] : nullptr;
    };
    EditorBinding* marked = bindingAt(bindingRow);
    // A drop onto the dragged row itself changes nothing.
    if (target == source && d == g) return;

    if (source == m_bindingsList && target == m_bindingsList) {
        if (!bindingAt(g) || !bindingAt(d)) return;
        m_game->moveBindingTo(bindingAt(g), bindingAt(d), copy);
        m_game->rebuildGroupIndex();
        context().RefreshAll();
    } else if ((source == m_conditionsList || source == m_actionsList) && target == source) {
        if (!marked) return;
        const bool conditions = source == m_conditionsList;
        const size_t count = conditions ? marked->getConditions().size() : marked->getActions().size();
        if (static_cast<size_t>(std::max(g, d)) >= count) return;
        const auto from = static_cast<size_t>(g);
        const auto to = static_cast<size_t>(d);
        // The copy stands at d (at d + 1 when dragged downwards); a move then
        // removes the dragged one, which a copy above it pushed down by one.
        const size_t dragged = g > d ? from + 1 : from;
        if (conditions) {
            marked->insertConditionCopy(from, to);
            if (!copy) marked->removeCondition(marked->getConditions()[dragged]);
        } else {
            marked->insertActionCopy(from, to);
            if (!copy) marked->removeAction(marked->getActions()[dragged]);
        }
        m_game->rebuildGroupIndex();
        context().RefreshAll();
        selectBindingRow(bindingRow);
    } else if (source == m_conditionsList && target == m_bindingsList) {
        EditorBinding* receiver = bindingAt(d);
        const std::vector<CZVKCondition*> conditions = marked ? marked->getConditions() : std::vector<CZVKCondition*>();
        if (!receiver || g >= static_cast<int>(conditions.size())) return;
        CZVKCondition* dragged = conditions[static_cast<size_t>(g)];
        receiver->addCondition(cloneCondition(dragged));
        if (!copy) marked->removeCondition(dragged);
    } else if (source == m_actionsList && target == m_bindingsList) {
        EditorBinding* receiver = bindingAt(d);
        const std::vector<CZVKAction*> actions = marked ? marked->getActions() : std::vector<CZVKAction*>();
        if (!receiver || g >= static_cast<int>(actions.size())) return;
        CZVKAction* dragged = actions[static_cast<size_t>(g)];
        receiver->addAction(cloneAction(dragged));
        if (!copy) marked->removeAction(dragged);
    } else if (source == m_bindingsList && target == context().gamesListWidget()) {
        const std::vector<EditorGame*> games = context().games();
        if (d >= static_cast<int>(games.size()) || !bindingAt(g)) return;
        m_game->copyBindingToGame(bindingAt(g), *games[static_cast<size_t>(d)], copy);
        context().setCurrentGame(games[static_cast<size_t>(d)]);
        context().RefreshAll();
        target->setFocus();
        return;
    } else if (source == m_bindingsList && target == context().bindingGroupListWidget()) {
        const QTreeWidgetItem* row = target->topLevelItem(d);
        if (!row || !bindingAt(g)) return;
        const std::string group = row->data(0, Qt::UserRole).toByteArray().toStdString();
        bindingAt(g)->copyToGroup(*m_game, group, copy);
        m_game->rebuildGroupIndex();
        // The dropped-on group becomes the current one.
        context().setCurrentGroup(group);
        context().RefreshAll();
        target->setFocus();
        return;
    } else {
        return;
    }

    const int rows = target->topLevelItemCount();
    if (target == m_bindingsList) {
        selectBindingRow(std::min(d, rows - 1));
    } else {
        selectRow(target, std::min(d, rows - 1));
    }
    target->setFocus();
}

}  // namespace velkaro::editor
