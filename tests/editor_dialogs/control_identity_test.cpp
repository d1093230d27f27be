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
#include "gui/ControlIdentity.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace dialogtest {
namespace {

using namespace velkaro::editor;

// The controls a user sees as such; the parts inside a compound control
// (a number box's text editor, a list's scroll bars) are the compound's.
bool isControl(const QWidget* widget) {
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent) ||
            qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QPlainTextEdit*>(parent)) {
            return false;
        }
    }
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QGroupBox*>(widget);
}

void expectIdentified(QWidget& window) {
    window.show();
    int checked = 0;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!isControl(widget)) continue;
        ++checked;
        EXPECT_FALSE(widget->objectName().isEmpty()) << window.objectName().toStdString() << ": a "
                                                     << widget->metaObject()->className() << " "
                                                     << widget->property("text").toString().toStdString();
        EXPECT_TRUE(widget->property(kControlIdProperty).isValid()) << widget->objectName().toStdString();
    }
    EXPECT_GT(checked, 0);
    window.hide();
}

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
    TypeStringAction typing;
    GenericActionDialog actionForm(context, nullptr, typing);
    expectIdentified(actionForm);
    ButtonCondition button;
    GenericConditionDialog conditionForm(context, nullptr, button);
    expectIdentified(conditionForm);
}

}  // namespace
}  // namespace dialogtest
