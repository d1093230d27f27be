// Driving the action dialogs through the dialog factory as the Bindings page
// opens them: a driver works the dialog that opens, then the test looks at
// the action. Plus the controls of the action dialogs by name.
#pragma once

#include <gtest/gtest.h>

#include "editor/model/CZVKAction.h"
#include "tests/editor_dialogs/ControlChecks.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>

class QMenu;
class QWidget;

namespace actiontest {

using Driver = std::function<void(QWidget* dialog)>;

// A new action of the picker's type name, with the model's defaults.
std::unique_ptr<velkaro::editor::CZVKAction> makeAction(const char* pickerName);

// Edits the action with the standard factory; the driver works the dialog
// once it is the active window. Returns what the factory returned.
bool edit(dialogtest::FakeEditorContext& context, velkaro::editor::CZVKAction& action, bool isNew, Driver driver);

// The controls by name: a line edit's text replaced by typing; an item of a
// drop-down list chosen with the keyboard; a check box or radio button
// clicked; a number box typed into and left.
void typeText(QWidget* dialog, const char* name, const QString& text);
void chooseItem(QWidget* dialog, const char* name, int item);
void clickControl(QWidget* dialog, const char* name);
void typeNumber(QWidget* dialog, const char* name, const QString& text);
// One arrow step in a number box (Up or Down key), without leaving it.
void stepNumber(QWidget* dialog, const char* name, bool up);
QString shown(QWidget* dialog, const char* name);
// The drop-down list's shown item, "" for none.
QString chosen(QWidget* dialog, const char* name);
bool checked(QWidget* dialog, const char* name);

// Runs the action on the next popup menu that opens (a context menu's
// exec() waits for it); dropPendingPopup() forgets it and says whether it was
// still waiting.
void onNextPopup(std::function<void(QMenu*)> action);
bool dropPendingPopup();

// Every control the user sees carries an object name and a control number.
using dialogtest::expectEveryControlIdentified;

}  // namespace actiontest
