// The main window on scripted services with a game of several bindings open
// and the Bindings tab in front, and helpers to drive the page as a user does.
#pragma once

#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/pages/CBindingsDlg.h"

#include <string>
#include <vector>

namespace editortest {

using velkaro::editor::CBindingsDlg;
using velkaro::editor::EditorBinding;

// "Arena": default group Jump (three conditions, three actions), Crouch
// (starts disabled), Reload; group "combat" with Fire, filed between Jump and
// Crouch in the game's list; an empty group "empty". A second game "Plaza"
// has no bindings.
extern const char* const kArena;

class BindingsPageTest : public EditorWindowTest {
protected:
    void SetUp() override;

    CBindingsDlg& page() const { return *page_; }
    EditorGame& game() const { return *window_->currentGame(); }
    QTreeWidget* bindingsList() const;
    QTreeWidget* conditionsList() const;
    QTreeWidget* actionsList() const;

    // Every cell of every row, "a|b|c".
    static std::vector<std::string> cells(const QTreeWidget* list);
    // The marked (current) row and the highlighted row; -1 for none.
    static int marked(const QTreeWidget* list);
    static int highlighted(const QTreeWidget* list);
    // Whether the control has its window's focus (the window may not be
    // active again yet right after a modal dialog closed).
    static bool focused(const QWidget* control);
    // Names of the bindings the page shows, and of every binding of the game
    // in its order, "name@group".
    std::vector<std::string> shownBindings() const;
    std::vector<std::string> gameBindings() const;
    // The keywords of a binding's conditions and actions, in order.
    static std::vector<std::string> conditionKinds(const EditorBinding& binding);
    static std::vector<std::string> actionKinds(const EditorBinding& binding);

    // Opens kArena afresh (the pages are made anew) on the Bindings tab.
    void openArena();
    // Shows the Bindings tab of the pages as they are now.
    void openBindingsTab();
    void showGroup(const std::string& group);
    // Which page buttons are enabled, by object name.
    std::vector<std::string> enabledButtons() const;

private:
    CBindingsDlg* page_ = nullptr;
};

}  // namespace editortest
