// What the editor's pages and dialogs share with the main window: the games
// of the open file, the current game and binding group, the trace lines, the
// refresh of everything, and the desktop services. The main window
// (CVelkaroEditorDlgg) is the one implementation; pages and dialogs receive
// it by reference when they are made.
//
// The refresh cycle: a command changes the live model (EditorGame), rebuilds
// the game's group index when bindings or their groups changed
// (EditorGame::rebuildGroupIndex), then calls RefreshAll, which rewrites the
// games and binding-group lists and hands the current game and group to every
// page (EditorPage::SetGroup). Page lists lose nothing they do not have to:
// a page that re-selects its row after a command does so after RefreshAll.
#pragma once

#include <string>
#include <vector>

class QTreeWidget;

namespace velkaro::editor {

class CZVKCondition;
class EditorGame;
class EditorServices;

class EditorContext {
public:
    virtual ~EditorContext() = default;

    // The games of the open file in list order; the main window owns them.
    virtual std::vector<EditorGame*> games() const = 0;
    // The game the pages show; null while the editor holds no game (the
    // pages do not exist then).
    virtual EditorGame* currentGame() const = 0;
    // Makes one of games() current (null is ignored); call RefreshAll after.
    virtual void setCurrentGame(EditorGame* game) = 0;
    // The current binding group; "" is the default group.
    virtual std::string currentGroup() const = 0;
    // Makes the group current; RefreshAll keeps it when the current game has
    // it and falls back to the default group otherwise.
    virtual void setCurrentGroup(const std::string& group) = 0;

    // Developer trace (written to log.txt on quitting with -dev). Lines are
    // only ever appended.
    virtual void appendTrace(const std::string& line) = 0;
    virtual const std::vector<std::string>& traceLines() const = 0;

    // Rewrites both lists and refreshes every page from the current game and
    // group. Does nothing without a current game.
    virtual void RefreshAll() = 0;

    // After a new joystick condition was stored: the joystick page may offer
    // a joystick configuration for its controller; when it set one up, the
    // Joystick tab is shown.
    virtual void CheckJoystickConfig(CZVKCondition* condition) = 0;

    // The main window's games list and binding-group list (drop targets of
    // the bindings page): row i of the games list is games()[i]; the first
    // column of a group row is the group's name.
    virtual QTreeWidget* gamesListWidget() = 0;
    virtual QTreeWidget* bindingGroupListWidget() = 0;

    virtual EditorServices& services() = 0;
};

}  // namespace velkaro::editor
