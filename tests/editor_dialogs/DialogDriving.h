// Driving the editor's dialogs and pages as a user does: typing into number
// boxes and leaving them, the arrow keys, drop-down lists, icon lists and
// buttons.
#pragma once

#include <gtest/gtest.h>

#include "editor/dialogs/RuledNumberBox.h"
#include "tests/qt_support/ModalDialogs.h"

#include <QString>
#include <functional>
#include <string>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QTreeWidget;
class QWidget;

namespace dialogtest {

using velkaro::editor::RuledNumberBox;

// Shows the window and waits until it is the active window.
void showActive(QWidget* window);
// Waits until a modal dialog that has opened is the active window, so that
// leaving a box takes its focus away as it does for a user.
void waitActive(QWidget* dialog);
// Calls `opens`, which opens a modal dialog and tells whether it ended with
// OK; the driver works the dialog once it is the active window. A dialog
// that never opened fails the test.
bool driveModal(std::function<void(QWidget*)> driver, const std::function<bool()>& opens);

// The number box named `name` inside the child named `container` of `root`
// (the box's own panel: names repeat from panel to panel).
RuledNumberBox* numberBox(QWidget* root, const char* container, const char* name);

// Types the text into the box in place of what it shows, without leaving it.
void typeInto(RuledNumberBox* box, const QString& text);
// Types the text, then the box loses the focus.
void typeAndLeave(RuledNumberBox* box, const QString& text);
// One step with the Up (or Down) arrow key in the box.
void step(RuledNumberBox* box, bool up);

void click(QAbstractButton* button);
// Chooses an item of a drop-down list with the keyboard.
void choose(QComboBox* list, int item);
// A click (or double click) on the item at the row; -1 clicks beside the
// items.
void clickItem(QListWidget* list, int row);
void doubleClickItem(QListWidget* list, int row);
// A double click on a row of a report list.
void doubleClickItemRow(QTreeWidget* list, int row);

std::string text(const RuledNumberBox* box);

}  // namespace dialogtest
