// The Mouse Pointer page ("Mouse Pointer" tab): the mouse pointer of the
// current binding group as Property/Value rows (the values that differ from
// their defaults), New/Edit, which edits the group's pointer in the pointer
// dialog or, when the group has none, asks for a mode and creates one, and
// Delete. The game's type and mode follow the mode of its top-level pointer
// only: a pointer of a named binding group changes nothing else.
#pragma once

#include "editor/main/EditorPage.h"
#include "gui/AnchoredLayout.h"

#include <string>

class QToolButton;
class QTreeWidget;

namespace velkaro::editor {

class CGUIMousePointer;
class EditorMousePointer;

class CMousePointerDlg : public EditorPage {
    Q_OBJECT

public:
    CMousePointerDlg(EditorContext& context, QWidget* parent);

    void SetGroup(EditorGame* game, const std::string& group) override;
    // New/Edit, and a double click in the list.
    void EditMousePointer();
    void OnDeleteMousePointer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    // The dialog's values into the pointer, which joins the page's group.
    void StoreMousePointer(EditorMousePointer& pointer, const CGUIMousePointer& dialog);
    // The game's type and mode from its top-level pointer's mode.
    void ApplyGameMode(const EditorMousePointer& pointer);

    EditorGame* m_game = nullptr;
    std::string m_group;
    AnchoredLayout m_layout;
    QTreeWidget* m_list = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_delete = nullptr;
};

}  // namespace velkaro::editor
