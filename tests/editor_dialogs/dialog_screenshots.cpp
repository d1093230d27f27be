// Pictures of the Bindings page and its dialogs, to look at them as a user
// sees them (run it under Xvfb: scripts/with-xvfb.sh):
//   editor_dialog_screenshots CONFIG.zvk OUTDIR
// writes bindings-page.png (the main window on its Bindings tab with the
// first binding marked), dragging.png (the screen while a condition is
// dragged over the bindings list with Ctrl held), binding-dialog.png, new-action.png,
// new-condition.png, action-form.png and condition-form.png (the generic
// forms with their Advanced Settings panels).
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>

#include "editor/dialogs/CGUIBinding.h"
#include "editor/dialogs/CNewActionDlg.h"
#include "editor/dialogs/CNewConditionDlg.h"
#include "editor/dialogs/GenericActionDialog.h"
#include "editor/dialogs/GenericConditionDialog.h"
#include "editor/main/CGameTabCtrl.h"
#include "editor/main/CVelkaroEditorDlgg.h"
#include "editor/main/FakeEditorServices.h"
#include "editor/model/Conditions.h"
#include "editor/model/TextActions.h"
#include "tests/editor_dialogs/DialogPictures.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QApplication>
#include <QScreen>
#include <QTreeWidget>

#include <cstdio>

// Returns 2 when arguments are missing, and 1 when the configuration fails to load, the window is
// never exposed, or any picture fails to save; otherwise it returns 0.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: editor_dialog_screenshots CONFIG.zvk OUTDIR\n");
        return 2;
    }
    QApplication application(argc, argv);
    dialogtest::setUpPictureLook();
    // A slash is appended to OUTDIR so that each file name can simply be added to it; both
    // arguments are decoded with the local 8-bit encoding, as shell paths are.
    const QString out = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
    using namespace velkaro::editor;

    // Each save is written as "save(...) && ok" with the call first, so every picture is still
    // attempted after an earlier one has failed.
    bool ok = true;
    {
        FakeEditorServices services;
        CVelkaroEditorDlgg window(services, false);
        window.show();
        if (!window.LoadConfigFile(QString::fromLocal8Bit(argv[1]))) return 1;
        window.tabControl()->setCurrentTab(static_cast<int>(EditorTab::Bindings));
        window.tabControl()->OnSelectionChanged();
        // With an empty bindings list, topLevelItem(0) is null and no binding is marked.
        if (auto* list = window.findChild<QTreeWidget*>(QStringLiteral("bindingsList"))) {
            list->setCurrentItem(list->topLevelItem(0));
        }
        ok = dialogtest::saveShown(window, out + "bindings-page.png") && ok;

        // A condition dragged over the second binding, Ctrl held (a copy).
        window.show();
        // The synthesized mouse events and the screen grab below work on on-screen geometry, so
        // the window must be mapped first.
        if (!QTest::qWaitForWindowExposed(&window)) return 1;
        auto* conditions = window.findChild<QTreeWidget*>(QStringLiteral("conditionsList"));
        auto* bindings = window.findChild<QTreeWidget*>(QStringLiteral("bindingsList"));
        // At least one condition is needed to drag, and at least two bindings because the target
        // is the second one; with fewer, no dragging picture is made and ok is left as it was.
        if (conditions && bindings && conditions->topLevelItemCount() > 0 && bindings->topLevelItemCount() > 1) {
            const QPoint from = conditions->visualItemRect(conditions->topLevelItem(0)).center();
            QTest::mousePress(conditions->viewport(), Qt::LeftButton, {}, from);
            // Moving 20 pixels with the button held carries the pointer past Qt's start-drag
            // distance, which starts the drag from the conditions list.
            QTest::mouseMove(conditions->viewport(), from + QPoint(20, 0));
            const QPoint over = bindings->visualItemRect(bindings->topLevelItem(1)).center();
            QTest::mouseEvent(QTest::MouseMove, bindings->viewport(), Qt::NoButton, Qt::ControlModifier, over);
            // The 150 ms wait lets the drag feedback be painted before the screen is grabbed.
            QTest::qWait(150);
            // The grabbed area extends 200 pixels right and 60 pixels below the window frame, so
            // drag feedback drawn past the window's edges is included.
            const QRect area = window.frameGeometry().adjusted(0, 0, 200, 60);
            // grabWindow with window id 0 copies that region of the whole screen rather than
            // rendering the widget, so overlays drawn outside the window's own painting appear in
            // the picture.
            ok = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(out + "dragging.png") && ok;
            // The pointer is moved to (-30, -30) relative to the central widget and released
            // there, which ends the drag away from both lists.
            QTest::mouseEvent(QTest::MouseMove, window.centralWidget(), Qt::NoButton, {}, QPoint(-30, -30));
            QTest::mouseRelease(window.centralWidget(), Qt::LeftButton, {}, QPoint(-30, -30));
        }
        window.hide();
    }

    dialogtest::FakeEditorContext context;
    CGUIBinding binding(context.services(), nullptr);
    ok = dialogtest::saveShown(binding, out + "binding-dialog.png") && ok;
    CNewActionDlg actionPicker(context.services(), nullptr);
    ok = dialogtest::saveShown(actionPicker, out + "new-action.png") && ok;
    CNewConditionDlg conditionPicker(context.services(), nullptr);
    ok = dialogtest::saveShown(conditionPicker, out + "new-condition.png") && ok;

    TypeStringAction typing;
    // The texts are filled in so that the boxes in the picture are not empty.
    typing.setString("gg");
    typing.setRepeat("true");
    GenericActionDialog actionForm(context, nullptr, typing);
    // UpdateCommonSettings is called after construction so that the Advanced Settings panel in the
    // picture shows this model's shared settings.
    actionForm.UpdateCommonSettings(typing);
    ok = dialogtest::saveShown(actionForm, out + "action-form.png") && ok;

    ButtonCondition button;
    // "P1R" appears in the form as Player 1 and Right in the two controller lists.
    button.setController("P1R");
    button.setWhich("2");
    GenericConditionDialog conditionForm(context, nullptr, button);
    conditionForm.UpdateCommonSettings(button);
    ok = dialogtest::saveShown(conditionForm, out + "condition-form.png") && ok;
    return ok ? 0 : 1;
}
