// Binding groups of a game: their state at the start and switching them on
// and off (pointer and joystick configurations of the group).
#include "engine/bindings/Action.h"
#include "engine/bindings/ActionLists.h"
#include "engine/bindings/Binding.h"
#include "engine/bindings/JoystickConfig.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/GamePointerSwitch.h"
#include "engine/core/VelkaroEngine.h"

namespace {

// A group switch of the active game hands the game's hand on to the global
// game. Games that are not running (a file being read, say) leave the global
// game alone: their hand is not the user's.
bool handsOnHandedness(Game* game)
{
    VelkaroEngine* engine = VelkaroEngine::g_ZVEngine;
    return engine != nullptr && engine->getActiveGame() == game;
}

// The active and the global game run; only they touch the system mouse
// settings. A game whose file is being read only marks its pointer, and its
// start applies the settings.
bool isRunning(Game* game)
{
    VelkaroEngine* engine = VelkaroEngine::g_ZVEngine;
    return (engine != nullptr && engine->getActiveGame() == game) || VelkaroEngine::_global_game == game;
}

// The pointer that stops being current gives the user's settings back first,
// so that the new current pointer saves the user's values, not the ones its
// predecessor set; otherwise they would be lost at the game's stop.
void makeCurrentPointerOn(Game* game, MousePointer* previous, MousePointer* pointer)
{
    if (isRunning(game)) {
        if (previous != nullptr && previous != pointer && previous->on)
            switchPointerOff(previous);
        switchPointerOn(pointer);
        return;
    }
    pointer->on = true;
    pointer->just_enabled = true;
}

}  // namespace

void Game::setGroupBindingInitialState()
{
    if (_binding_group_name.empty())
        return;
    if (_binding_group_enabled) {
        enableBindingGroup(_binding_group_name);
    } else {
        // While a file is read, what an earlier element of this group blocked
        // is still blocked: only the bindings read since are added.
        std::span<Binding* const> bindings = isReading() ? _binding_index.takeUnblockedOfGroup(_binding_group_name)
                                                         : std::span<Binding* const>(getBindingsOfGroup(_binding_group_name));
        for (Binding* binding : bindings) {
            for (Action* action : binding->actions)
                ActionLists::bindingGroupBlockedList().set(action, -1.0);
        }
    }
    _binding_group_states[_binding_group_name] = _binding_group_enabled;
}

void Game::enableBindingGroup(const std::string& name)
{
    auto pointer = _mouse_pointers.find(name);
    if (pointer != _mouse_pointers.end()) {
        MousePointer* previous = _mouse_pointer;
        _mouse_pointer = pointer->second;
        makeCurrentPointerOn(this, previous, _mouse_pointer);
    }
    for (tavrinUtils::controller_desc controller : {tavrinUtils::P1L, tavrinUtils::P1R}) {
        auto config = _group_joystick_configs.find(GroupJoystickKey{name, controller});
        if (config != _group_joystick_configs.end())
            _joystick_configs[config->second->controller] = config->second;
    }
    if (handsOnHandedness(this))
        setLeftHanded(_is_left_handed);
}

void Game::disableBindingGroup(const std::string& name)
{
    auto pointer = _mouse_pointers.find(name);
    auto ownPointer = _mouse_pointers.find("");
    if (pointer != _mouse_pointers.end() && pointer->second == _mouse_pointer && ownPointer != _mouse_pointers.end()) {
        MousePointer* previous = _mouse_pointer;
        _mouse_pointer = ownPointer->second;
        makeCurrentPointerOn(this, previous, _mouse_pointer);
    }
    for (tavrinUtils::controller_desc controller : {tavrinUtils::P1L, tavrinUtils::P1R}) {
        auto config = _group_joystick_configs.find(GroupJoystickKey{name, controller});
        if (config == _group_joystick_configs.end() || getJoystickConfig(controller) != config->second)
            continue;
        auto own = _group_joystick_configs.find(GroupJoystickKey{"", controller});
        if (own != _group_joystick_configs.end())
            _joystick_configs[own->second->controller] = own->second;
    }
    if (handsOnHandedness(this))
        setLeftHanded(_is_left_handed);
}
