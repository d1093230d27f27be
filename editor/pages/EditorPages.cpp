#include "editor/pages/EditorPages.h"

#include "editor/pages/CBindingsDlg.h"
#include "editor/pages/CGameInfoDlg.h"

namespace velkaro::editor {

std::unique_ptr<EditorPage> createEditorPage(EditorTab tab, EditorContext& context, QWidget* parent) {
    switch (tab) {
    case EditorTab::GameInfo:
        return std::make_unique<CGameInfoDlg>(context, parent);
    case EditorTab::MousePointer:  // CMousePointerDlg
    case EditorTab::Joystick:      // CJoystickConfigDlg (also a JoystickConfigOffer)
        break;
    case EditorTab::Bindings:
        return std::make_unique<CBindingsDlg>(context, parent);
    }
    return nullptr;
}

}  // namespace velkaro::editor
