// Every control of the page and the dialogs carries an object name and a
// control number (help topics and tests rely on them).
#include <gtest/gtest.h>

#include "editor/dialogs/CGUIBinding.h"
#include "editor/dialogs/CNewActionDlg.h"
#include "editor/dialogs/CNewConditionDlg.h"
#include "editor/dialogs/GenericActionDialog.h"
#include "editor/dialogs/GenericConditionDialog.h"
#include "editor/model/Conditions.h"
#include "editor/model/TextActions.h"
#include "editor/pages/CBindingsDlg.h"
#include "tests/editor_dialogs/ControlChecks.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

namespace dialogtest {
namespace {

using namespace velkaro::editor;

// Shows the window so the check runs on it as a user would see it, then hides it again; the value
// returned by expectEveryControlIdentified must be above zero, so a window where the check finds
// nothing fails instead of passing.
void expectIdentified(QWidget& window) {
    window.show();
    EXPECT_GT(expectEveryControlIdentified(&window), 0);
    window.hide();
}

// One fake context serves all six windows: the Bindings page and the two generic forms take the
// context itself, the three pickers only its services, and each generic form also takes a model
// object to edit.
TEST(ControlIdentity, EveryControlIsNamedAndNumbered) {
    FakeEditorContext context;
    CBindingsDlg page(context, nullptr);
    expectIdentified(page);
    CGUIBinding binding(context.services(), nullptr);
    expectIdentified(binding);
    CNewActionDlg actions(context.services(), nullptr);
    expectIdentified(actions);
    CNewConditionDlg conditions(context.services(), nullptr);
    expectIdentified(conditions);
    // The model is declared before its form, so the form is destroyed first and never outlives the
    // object it edits.
    TypeStringAction typing;
    GenericActionDialog actionForm(context, nullptr, typing);
    expectIdentified(actionForm);
    ButtonCondition button;
    GenericConditionDialog conditionForm(context, nullptr, button);
    expectIdentified(conditionForm);
}

}  // namespace
}  // namespace dialogtest
