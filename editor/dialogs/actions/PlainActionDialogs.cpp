/*
 * Ten dialogs share one constructor. It passes each dialog's title and help topic to CUIAction,
 * makes Enter press OK and relabels the OK button. The subclasses add nothing beyond that title
 * and topic, and readFrom and writeTo do nothing, so OK changes only what the base dialog carries.
 */
#include "editor/dialogs/actions/PlainActionDialogs.h"

#include <QPushButton>

namespace velkaro::editor {

PlainActionDialog::PlainActionDialog(EditorContext& context, QWidget* parent, const QString& title,
                                     const QString& helpTopic)
    : CUIAction(context, parent, title, helpTopic) {
    // Enter confirms the dialog, since none of these dialogs has a field of its own to type in.
    setEnterPressesOk(true);
    // Only the caption changes; the button itself comes from CUIAction.
    okButton()->setText(QStringLiteral("Ok"));
}

// The title and the help topic page name are the only things that tell these ten classes apart.
// Each is handed to CUIAction as written.
CGUIActionCenterMouse::CGUIActionCenterMouse(EditorContext& context, QWidget* parent)
    : PlainActionDialog(context, parent, QStringLiteral("Center Mouse Action"),
                        QStringLiteral("ZVK_File_Actions_Mouse_SetOrigin.htm")) {}

CGUIActionCenterAndEnableMouse::CGUIActionCenterAndEnableMouse(EditorContext& context, QWidget* parent)
    : PlainActionDialog(context, parent, QStringLiteral("Center And Enable Mouse Action"),
                        QStringLiteral("ZVK_File_Actions_CenterAndEnableMouse.htm")) {}

CGUIActionPrintMousePos::CGUIActionPrintMousePos(EditorContext& context, QWidget* parent)
    : PlainActionDialog(context, parent, QStringLiteral("Print Mouse Position Action"),
                        QStringLiteral("ZVK_File_Actions_PrintMousePos.htm")) {}

CGUIActionFreelookBlend::CGUIActionFreelookBlend(EditorContext& context, QWidget* parent)
    : PlainActionDialog(context, parent, QStringLiteral("Freelook Blend Action"),
                        QStringLiteral("ZVK_File_Actions_ForceFreelookBlend.htm")) {}

CGUIActionDisableMouselook::CGUIActionDisableMouselook(EditorContext& context, QWidget* parent)
    : PlainActionDialog(context, parent, QStringLiteral("Disable Mouselook Action"),
                        QStringLiteral("ZVK_File_Actions_DisableMouselook.htm")) {}

CGUIActionDisableFreelook::CGUIActionDisableFreelook(EditorContext& context, QWidget* parent)
    : PlainActionDialog(context, parent, QStringLiteral("Disable Freelook Action"),
                        QStringLiteral("ZVK_File_Actions_DisableFreelook.htm")) {}

CGUIActionCalibrateRelativeCursor::CGUIActionCalibrateRelativeCursor(EditorContext& context, QWidget* parent)
    : PlainActionDialog(context, parent, QStringLiteral("Calibrate Relative Cursor Action"),
                        QStringLiteral("ZVK_File_Actions_CalibrateRelativeCursor.htm")) {}

// The title spells the keyboard out in full, while the class name and the topic use the short
// form.
CGUIActionShowOSK::CGUIActionShowOSK(EditorContext& context, QWidget* parent)
    : PlainActionDialog(context, parent, QStringLiteral("Show On Screen Keyboard Action"),
                        QStringLiteral("ZVK_File_Actions_ShowOSK.htm")) {}

CGUIActionDisableActiveGame::CGUIActionDisableActiveGame(EditorContext& context, QWidget* parent)
    : PlainActionDialog(context, parent, QStringLiteral("Disable Active Game Action"),
                        QStringLiteral("ZVK_File_Actions_DisableActiveGame.htm")) {}

// This title, unlike the other nine, has no closing word "Action".
CGUIActionSyncRelativeCursor::CGUIActionSyncRelativeCursor(EditorContext& context, QWidget* parent)
    : PlainActionDialog(context, parent, QStringLiteral("Syncronize Relative Cursor"),
                        QStringLiteral("ZVK_File_Actions_SyncronizeRelativeCursor.htm")) {}

}  // namespace velkaro::editor
