/*
 * Writes everything a game's model holds as indented text lines, one record per line and two
 * spaces per level. Dumper walks the game's own texts and lists first, then its mouse pointers,
 * joystick configs and bindings; each record is followed one level deeper by its texts and its
 * kept elements, and a binding also by its conditions and actions. All output builds up in one
 * ostringstream, so dumpGames joins several games in list order into a single text. Actions
 * recurse into the cells of grid actions.
 */
#include "editor/model/ModelDump.h"

#include "editor/model/EditorGame.h"
#include "editor/model/GridActions.h"
#include "editor/model/NumberRules.h"

#include <sstream>

namespace velkaro::editor {

namespace {

// Its only state is the output stream, so game() can be called again and again and each call
// appends to the same text.
class Dumper {
public:
    std::string text() const { return m_out.str(); }

    // The line order is fixed: game texts, exe names, window title matches, kept elements, groups,
    // mouse pointers, joystick configs, bindings. Two dumps of the same model therefore compare
    // line by line.
    void game(const EditorGame& game) {
        line(0, "game");
        texts(1, game.texts());
        for (const auto& name : game.getExeNames()) line(1, "exe_name=" + name);
        for (const auto& match : game.getWindowTitleMatches()) line(1, "window_title_match=" + match);
        carried(1, game.getCarriedElements());
        for (const auto& [group, enabled] : game.getBindingGroups()) line(1, "group [" + group + "] enabled=" + enabled);
        for (const auto* pointer : game.getMousePointers()) {
            line(1, "mouse_pointer group=" + pointer->getGroup());
            texts(2, pointer->texts());
            carried(2, pointer->getCarriedElements());
        }
        for (const auto* config : game.getJoystickConfigs()) {
            line(1, "joystick_config group=" + config->getGroup());
            texts(2, config->texts());
            carried(2, config->getCarriedElements());
        }
        for (const auto* binding : game.getBindings()) {
            // The two flags are printed as 1 or 0, while hidden and description are printed as
            // their texts.
            line(1, "binding name=" + binding->getName() + " group=" + binding->getGroup() +
                        " hidden=" + binding->getHidden() + " toggle=" + (binding->getToggle() ? "1" : "0") +
                        " start_disabled=" + (binding->getStartDisabled() ? "1" : "0") +
                        " description=" + binding->getDescription());
            carried(2, binding->getCarriedElements());
            for (const auto* condition : binding->getConditions()) {
                line(2, "condition " + condition->getTypeKeyword());
                texts(3, condition->texts());
                carried(3, condition->getCarriedElements());
            }
            // The loop variable `action` hides the member function, so the call needs `this->`.
            for (const auto* action : binding->getActions()) this->action(2, *action);
        }
    }

private:
    // Both casts are tried in turn, so an action that is both kinds lists its positions before its
    // cells. Positions go through formatFloatForFile, so they show as a save would write them.
    void action(int depth, const CZVKAction& action) {
        line(depth, "action " + action.getTypeKeyword());
        texts(depth + 1, action.texts());
        carried(depth + 1, action.getCarriedElements());
        if (const auto* clickGrid = dynamic_cast<const ClickGridAction*>(&action)) {
            for (const auto& [x, y] : clickGrid->getClickPositions()) {
                line(depth + 1, "pos " + formatFloatForFile(x) + " " + formatFloatForFile(y));
            }
        }
        if (const auto* actionGrid = dynamic_cast<const ActionGridAction*>(&action)) {
            // Each nested grid adds one level. A cell of a cell at depth 2 is printed at depth 4.
            for (const auto* cell : actionGrid->getActionList()) this->action(depth + 1, *cell);
        }
    }

    void texts(int depth, const std::vector<std::pair<std::string, std::string>>& entries) {
        for (const auto& [key, value] : entries) line(depth, key + "=" + value);
    }

    // Kept elements nest as they were read: a kept <a> holding <b> at depth 1 gives "  kept
    // <a>..." and then "    kept <b>...".
    void carried(int depth, const CarriedElements& elements) {
        for (const auto& element : elements) {
            line(depth, "kept <" + element.name + ">" + element.text);
            carried(depth + 1, element.children);
        }
    }

    // Indentation is depth × 2 spaces, so depth 3 gives six spaces before the content.
    void line(int depth, const std::string& content) { m_out << std::string(static_cast<size_t>(depth) * 2, ' ') << content << '\n'; }

    std::ostringstream m_out;
};

}  // namespace

// One game on a fresh Dumper.
std::string dumpGame(const EditorGame& game) {
    Dumper dumper;
    dumper.game(game);
    return dumper.text();
}

std::string dumpGames(const std::vector<const EditorGame*>& games) {
    Dumper dumper;
    for (const EditorGame* game : games) {
        // Null entries are skipped, so an empty or all-null list gives an empty text.
        if (game) dumper.game(*game);
    }
    return dumper.text();
}

}  // namespace velkaro::editor
