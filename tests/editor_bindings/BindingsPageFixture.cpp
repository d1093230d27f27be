/*
 * Sets up and reads the Bindings page fixture. SetUp opens the Arena configuration and brings the
 * Bindings tab forward, caching the page pointer that every page helper dereferences. The readers
 * flatten tree widgets and model objects into plain strings, so tests can compare whole vectors.
 * The row readers keep apart the current row (marked) and the selected row (highlighted).
 * showGroup drives the group list, and enabledButtons reports which page tool buttons are enabled.
 * Any helper that uses page_ needs openBindingsTab to have run after the latest open.
 */
#include "tests/editor_bindings/BindingsPageFixture.h"

#include "editor/main/CGameTabCtrl.h"
#include "editor/model/EditorGame.h"

#include <QToolButton>
#include <QTreeWidget>

namespace editortest {

// The element order sets the game's binding order to Jump, Fire, Crouch, Reload, which the move
// tests rely on. Jump's button and Fire's trigger carry no filter element.
const char* const kArena = R"(<?xml version="1.0" encoding="UTF-8"?>
<game_list>
  <game>
    <full_name>Arena</full_name>
    <exe_name>arena</exe_name>
    <binding>
      <name>Jump</name>
      <conditions>
        <button><controller>P1R</controller><which>1</which></button>
        <joystick><controller>P1L</controller><direction>up</direction><filter>on_rise</filter></joystick>
        <trigger><controller>P1R</controller><filter>on_fall</filter></trigger>
      </conditions>
      <actions><key>space</key><mouse_wheel><direction>up</direction></mouse_wheel><key>w</key></actions>
    </binding>
    <binding_group>
      <name>combat</name>
      <enabled>true</enabled>
      <binding>
        <name>Fire</name>
        <conditions><trigger><controller>P1R</controller></trigger></conditions>
        <actions><mouse_button><which>left</which></mouse_button></actions>
      </binding>
    </binding_group>
    <binding>
      <name>Crouch</name>
      <start_disabled>true</start_disabled>
      <conditions><button><controller>P1L</controller><which>2</which></button></conditions>
      <actions><key>c</key></actions>
    </binding>
    <binding>
      <name>Reload</name>
      <conditions><button><controller>P1R</controller><which>3</which></button></conditions>
      <actions><key>r</key></actions>
    </binding>
    <binding_group>
      <name>empty</name>
      <enabled>false</enabled>
    </binding_group>
  </game>
  <game>
    <full_name>Plaza</full_name>
    <exe_name>plaza</exe_name>
  </game>
</game_list>
)";

// The base SetUp runs first so that the window which open and window() use exists.
void BindingsPageTest::SetUp() {
    EditorWindowTest::SetUp();
    openArena();
}

void BindingsPageTest::openArena() {
    open(kArena);
    openBindingsTab();
}

// page_ is looked up on every call because openArena makes new pages, and a pointer from an
// earlier open would no longer refer to the shown page.
void BindingsPageTest::openBindingsTab() {
    window().tabControl()->setCurrentTab(static_cast<int>(velkaro::editor::EditorTab::Bindings));
    window().tabControl()->OnSelectionChanged();
    page_ = dynamic_cast<CBindingsDlg*>(window().page(velkaro::editor::EditorTab::Bindings));
    ASSERT_NE(page_, nullptr);
    ASSERT_TRUE(page_->isVisible());
}

// Controls are found by object name under the page.
QTreeWidget* BindingsPageTest::bindingsList() const { return qttest::child<QTreeWidget>(page_, "bindingsList"); }
QTreeWidget* BindingsPageTest::conditionsList() const { return qttest::child<QTreeWidget>(page_, "conditionsList"); }
QTreeWidget* BindingsPageTest::actionsList() const { return qttest::child<QTreeWidget>(page_, "actionsList"); }

// Only top-level items are read, with columns joined by '|', so an empty column shows as "||", as
// in "Button 1|P1R||Press".
std::vector<std::string> BindingsPageTest::cells(const QTreeWidget* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList texts;
        for (int column = 0; column < list->columnCount(); ++column) texts << list->topLevelItem(i)->text(column);
        rows.push_back(texts.join(QLatin1Char('|')).toStdString());
    }
    return rows;
}

// The current index can be valid while nothing is selected, which is why this reader differs from
// highlighted.
int BindingsPageTest::marked(const QTreeWidget* list) {
    const QModelIndex current = list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Gives -1 unless exactly one item is selected.
int BindingsPageTest::highlighted(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.size() == 1 ? list->indexOfTopLevelItem(selected.constFirst()) : -1;
}

bool BindingsPageTest::focused(const QWidget* control) { return control->window()->focusWidget() == control; }

std::vector<std::string> BindingsPageTest::shownBindings() const {
    std::vector<std::string> names;
    for (const EditorBinding* binding : page_->bindings()) names.push_back(binding->getName());
    return names;
}

// The default group is the empty string, so its bindings read as "Jump@".
std::vector<std::string> BindingsPageTest::gameBindings() const {
    std::vector<std::string> names;
    for (const EditorBinding* binding : game().getBindings()) names.push_back(binding->getName() + "@" + binding->getGroup());
    return names;
}

std::vector<std::string> BindingsPageTest::conditionKinds(const EditorBinding& binding) {
    std::vector<std::string> kinds;
    for (const auto* condition : binding.getConditions()) kinds.push_back(condition->getTypeKeyword());
    return kinds;
}

// Pairs each keyword with its argument summary, as in "key:space".
std::vector<std::string> BindingsPageTest::actionKinds(const EditorBinding& binding) {
    std::vector<std::string> kinds;
    for (const auto* action : binding.getActions()) kinds.push_back(action->getTypeKeyword() + ":" + action->getArgumentSummary());
    return kinds;
}

// Matches on the group name stored as bytes in the row's UserRole data rather than on the shown
// text. When no row matches, the failure is recorded and the test goes on.
void BindingsPageTest::showGroup(const std::string& group) {
    QTreeWidget* groups = groupList();
    for (int row = 0; row < groups->topLevelItemCount(); ++row) {
        if (groups->topLevelItem(row)->data(0, Qt::UserRole).toByteArray().toStdString() == group) {
            clickRow(groups, row);
            return;
        }
    }
    ADD_FAILURE() << "no group " << group;
}

// Sorting makes the result independent of the order in which the buttons were created.
std::vector<std::string> BindingsPageTest::enabledButtons() const {
    std::vector<std::string> names;
    for (const QToolButton* button : page_->findChildren<QToolButton*>()) {
        if (button->isEnabled()) names.push_back(button->objectName().toStdString());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace editortest
