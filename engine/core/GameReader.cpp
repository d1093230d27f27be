// Reader of game configuration files (.zvk): root game_list, one game per
// game element. Problems go into the game's parse status and reading goes on.
#include <algorithm>
#include <memory>

#include "engine/bindings/Binding.h"
#include "engine/bindings/JoystickConfig.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/QuickBindings.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin_utils/NumberText.h"
#include "xml/tavrinXML.h"

namespace {

// Any text not listed, an empty one included, falls back to MOUSELOOK, and "two_controller" is a
// second name for AKIMBO.
IGame::GameMode gameModeFromString(const std::string& text)
{
    if (text == "freelook")
        return IGame::FREELOOK;
    if (text == "dual_analog")
        return IGame::DUAL_ANALOG;
    if (text == "hybrid")
        return IGame::HYBRID;
    if (text == "akimbo" || text == "two_controller")
        return IGame::AKIMBO;
    return IGame::MOUSELOOK;
}

// Only these four texts pass; parseGame uses this to report unknown modes and stores nothing.
bool isControllerManagerMode(const std::string& text)
{
    return text == "1P1C" || text == "1P2C" || text == "2P1C" || text == "2P2C";
}

}  // namespace

// A parser error or a missing root gives an empty list with no Game created. Each game child of a
// game_list root becomes a new Game, read and then named after the file; any other root gives an
// empty list. The returned games are made with new and are not deleted here.
std::vector<Game*> Game::parseFile(const std::string& path)
{
    std::vector<std::string> errors;
    tavrinXML::Node* root = tavrinXML::Parser::getInstance()->parseXMLfile(path, errors);
    // The root is deleted even when errors were reported, so a partial tree is never kept.
    if (!errors.empty() || root == nullptr) {
        VelkaroEngine::DebugLog("FAILED LOADING " + path, 0);
        delete root;
        return {};
    }

    std::vector<Game*> games;
    if (root->name == "game_list") {
        for (tavrinXML::Node* child : root->children) {
            if (child->name != "game")
                continue;
            Game* game = new Game();
            game->parseGame(child);
            game->setConfigName(path);
            games.push_back(game);
        }
    }
    delete root;
    return games;
}

int Game::parseGame(tavrinXML::Node* node)
{
    // A group's body is read by a nested call: only the outermost one turns
    // the list round.
    if (_reading_depth++ == 0) {
        // Turns the list so its front comes last and new bindings can be appended: [A,B] becomes
        // [B,A], and reading C then D gives [B,A,C,D].
        std::reverse(_bindings.begin(), _bindings.end());
        // The index is rebuilt from the turned list so that it matches the new order.
        _binding_index.rebuild(_bindings);
    }
    for (tavrinXML::Node* child : node->children) {
        const std::string& key = child->name;
        const std::string& text = child->text;

        if (key == "mouse_pointer") {
            parseMousePointer(child, _parse_status);
        } else if (key == "quick_bindings") {
            parseQuickBindings(child, _parse_status);
        } else if (key == "joystick_config") {
            // The game keeps ownership in _owned_joystick_configs; both maps hold raw pointers
            // that stay valid only while that list does.
            auto owned = std::make_unique<JoystickConfig>();
            JoystickConfig* config = owned.get();
            _owned_joystick_configs.push_back(std::move(owned));
            config->parseXML(child, _parse_status);
            // Only a config outside a group becomes the game-wide one for its controller; every
            // config is also filed under its group name (empty at top level), and a later one for
            // the same key replaces the earlier.
            if (_binding_group_name.empty())
                _joystick_configs[config->controller] = config;
            _group_joystick_configs[GroupJoystickKey{_binding_group_name, config->controller}] = config;
            // The generated bindings carry the current group name and go in front, in their own
            // order.
            addBindingsInFront(config->createAutoBindings(_binding_group_name));
        } else if (key == "binding") {
            parseComplexBinding(child, _parse_status);
        } else if (!_binding_group_name.empty()) {
            // Inside a group only the body elements above count.
        } else if (key == "binding_group") {
            // Reached only at top level, since inside a group this branch is skipped, so groups do
            // not nest.
            parseBindingGroup(child, _parse_status);
        } else if (key == "full_name") {
            _game_name = text;
        } else if (key == "version") {
            _version = tavrinUtils::textToFloat(text);
        } else if (key == "author") {
            _author = text;
        } else if (key == "description") {
            _description = text;
        } else if (key == "required_schema_version" || key == "requires_schema_version") {
            _required_schema_version = tavrinUtils::textToFloat(text);
        } else if (key == "exe_name") {
            _exe_names.push_back(text);
        } else if (key == "steam_appid") {
            _steam_app_id = static_cast<std::uint32_t>(tavrinUtils::textToUnsigned(text));
        } else if (key == "window_title_match") {
            _window_title_matches.push_back(text);
        } else if (key == "controller_manager_mode") {
            // An unknown mode is reported as an error and reading goes on; a known mode is not
            // stored.
            if (!isControllerManagerMode(text))
                _parse_status.addError("Game::parseGame: unknown controller_manager_mode \"" + text + "\"\n");
        } else if (key == "game_mode") {
            _game_mode = gameModeFromString(text);
        } else if (key == "game_type") {
            // Any text other than "fps", an empty one included, gives OTHER.
            _game_type = text == "fps" ? FPS : OTHER;
        } else if (key == "invisible") {
            // Only "true" changes the field, so another text leaves the earlier value; alternate
            // works the same way.
            if (text == "true")
                _invisible = true;
        } else if (key == "alternate") {
            if (text == "true")
                _alternate = true;
        } else if (key == "global_zvk_disabled") {
            // Unlike invisible and alternate, this field is assigned on every occurrence, so the
            // last element wins.
            _disable_global_game = text == "true";
        }
    }
    if (--_reading_depth == 0) {
        // Turning it back puts the newest in front: [B,A,C,D] becomes [D,C,A,B]. The index is
        // rebuilt again since every position moved.
        std::reverse(_bindings.begin(), _bindings.end());
        _binding_index.rebuild(_bindings);
        _binding_index.forgetBlockedWhileReading();
    }
    return 0;
}

// Appends while reading; the turn at the end of the outermost parseGame moves it to the front. The
// index is told of it at once through addToGroup.
void Game::addBindingInFront(Binding* binding)
{
    // Newest last while reading (see parseGame).
    _bindings.push_back(binding);
    _binding_index.addToGroup(binding);
}

// A block [X,Y] is pushed as Y then X, giving [..,Y,X]; after the turn it reads [X,Y,..], in front
// and in order.
void Game::addBindingsInFront(const std::vector<Binding*>& bindings)
{
    // Added last to first, so that the block keeps its order when the list
    // is turned round.
    for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding)
        addBindingInFront(*binding);
}

// The name and enabled flag stay set while parseGame reads this same node, so each body element is
// tagged with the group. The name and enabled elements then fall to the skipped in-group branch. A
// group with no name, or an empty one, leaves the name empty, so its body is read as if at top
// level.
int Game::parseBindingGroup(tavrinXML::Node* node, GameParseErrorStatus& status)
{
    // A group starts disabled unless an enabled element reads exactly "true".
    setBindingGroupEnabled(false);
    for (tavrinXML::Node* child : node->children) {
        if (child->name == "name")
            setBindingGroupName(child->text);
        else if (child->name == "enabled")
            setBindingGroupEnabled(child->text == "true");
    }

    parseGame(node);
    // Runs while the group's name and enabled flag are still set.
    setGroupBindingInitialState();

    // Both are reset so that later elements are read outside any group.
    setBindingGroupName("");
    setBindingGroupEnabled(false);
    return 0;
}

// A pointer outside a group becomes the game's pointer; every pointer is filed under its group
// name, with a later one replacing an earlier one, while the owned list keeps them all.
int Game::parseMousePointer(tavrinXML::Node* node, GameParseErrorStatus& status)
{
    auto owned = std::make_unique<MousePointer>();
    MousePointer* pointer = owned.get();
    _owned_mouse_pointers.push_back(std::move(owned));
    pointer->parseXML(node, status);
    if (_binding_group_name.empty())
        _mouse_pointer = pointer;
    _mouse_pointers[_binding_group_name] = pointer;
    return 0;
}

int Game::parseQuickBindings(tavrinXML::Node* node, GameParseErrorStatus& status)
{
    // Each quick binding is tagged with the current group before it is added, and the block keeps
    // its order.
    std::vector<Binding*> bindings = parseQuickBindingList(node, status);
    for (Binding* binding : bindings)
        binding->binding_group_name = _binding_group_name;
    addBindingsInFront(bindings);
    return 0;
}

int Game::parseComplexBinding(tavrinXML::Node* node, GameParseErrorStatus& status)
{
    // Tagged with the current group and put in front like the others.
    Binding* binding = Binding::parseXML(node, status);
    binding->binding_group_name = _binding_group_name;
    addBindingInFront(binding);
    return 0;
}

void Game::setConfigName(const std::string& path)
{
    // Takes the text after the last slash or backslash and cuts the first ".zvk" found in it:
    // "cfg/Foo.zvk" gives "Foo".
    const size_t separator = path.find_last_of("/\\");
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t extension = name.find(".zvk");
    if (extension != std::string::npos)
        name.erase(extension, 4);
    _config_name = name;
}

void Game::setBindingGroupName(const std::string& name)
{
    _binding_group_name = name;
}

void Game::setBindingGroupEnabled(bool enabled)
{
    _binding_group_enabled = enabled;
}
