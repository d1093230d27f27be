/*
 * Makes a new page for each tab, owned by the caller. The switch covers the four tabs that have
 * pages.
 */
#include "editor/pages/EditorPages.h"

#include "editor/pages/CBindingsDlg.h"
#include "editor/pages/CGameInfoDlg.h"
#include "editor/pages/CJoystickConfigDlg.h"
#include "editor/pages/CMousePointerDlg.h"

namespace velkaro::editor {

std::unique_ptr<EditorPage> createEditorPage(EditorTab tab, EditorContext& context, QWidget* parent) {
    switch (tab) {
    case EditorTab::GameInfo:
        return std::make_unique<CGameInfoDlg>(context, parent);
    case EditorTab::MousePointer:
        return std::make_unique<CMousePointerDlg>(context, parent);
    case EditorTab::Joystick:
        return std::make_unique<CJoystickConfigDlg>(context, parent);
    case EditorTab::Bindings:
        return std::make_unique<CBindingsDlg>(context, parent);
    }
    // Reached by a tab value outside the switch, which gets no page.
    return nullptr;
}

}  // namespace velkaro::editor
