#include "engine/bindings/ControlActions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/bindings/ActionLists.h"
#include "engine/bindings/ActionReading.h"
#include "engine/bindings/Binding.h"
#include "engine/bindings/BindingLog.h"
#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/Time.h"

using actionreading::readChildren;
using tavrinXML::Node;

namespace {

// The error text every by-name and group reader shares.
constexpr const char* kByNameError = "ERROR: unknown disable_by_name action argument ";

// Reads a name (the element's text, or its name child) and the class's other
// keys; the name and a duration are appended to the log name as read.
template <typename T, typename OtherKey>
T* readNamed(Node* element, GameParseErrorStatus& status, const char* errorText, OtherKey&& otherKey)
{
    auto* action = new T();
    auto setName = [action](const std::string& text) {
        action->name = text;
        action->log_name += text;
    };
    if (element->children.empty()) {
        setName(element->text);
        return action;
    }
    readChildren(*action, element, status, errorText, [&](Node* child) {
        if (child->name == "name") {
            setName(child->text);
            return true;
        }
        return otherKey(*action, child);
    });
    return action;
}

bool noOtherKeys(Action&, Node*)
{
    return false;
}

// duration, appended to the log name as " for " + text + "ms".
template <typename T>
bool readDuration(T& action, Node* child)
{
    if (child->name != "duration")
        return false;
    action.duration = tavrinUtils::textToInt(child->text);
    action.log_name += " for " + child->text + "ms";
    return true;
}

double now()
{
    return tavrinUtils::Time::getTimeInMilliseconds();
}

// The unblock time of a disable: -1 (until enabled) for a negative duration.
double blockedUntil(int duration)
{
    return duration < 0 ? -1.0 : now() + duration;
}

// The binding of that name in the game, kept in target once found; a miss is
// logged and leaves target empty, so the next on step looks again.
bool findTarget(Game* game, const std::string& name, const std::string& logName, Binding*& target)
{
    if (target == nullptr && game != nullptr)
        target = game->getBindingByName(name);
    if (target != nullptr)
        return true;
    bindinglog::line(1, {logName, "::turnOn(): can't find binding named \"", name, "\""});
    return false;
}

// Puts the actions of the game's bindings of the group at the front of the
// list, binding by binding in list order. With forceOff every such binding is
// released first: turned off through its gates when it is on, then forced off.
void collectGroupActions(Game* game, const std::string& group, bool forceOff, std::vector<Action*>& actions)
{
    if (game == nullptr)
        return;
    const std::vector<Binding*>& bindings = game->getBindingsOfGroup(group);
    if (forceOff) {
        for (Binding* binding : bindings) {
            if (binding->on) {
                binding->turnOff(game);
                binding->on = false;
            }
            binding->forceOff(game);
        }
    }
    // Each binding's actions in front of those of the bindings before it:
    // the list is built from the last binding to the first.
    std::vector<Action*> collected;
    for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding)
        collected.insert(collected.end(), (*binding)->actions.begin(), (*binding)->actions.end());
    actions.insert(actions.begin(), collected.begin(), collected.end());
}

void logMissingGroup(const std::string& logName, const std::string& group)
{
    bindinglog::line(1, {logName, "::turnOn(): can't find binding group named \"", group, "\""});
}

}  // namespace

// disable_binding

DisableByNameAction::DisableByNameAction() : duration(-1), target(nullptr)
{
    log_name = "DisableByNameAction ";
}

DisableByNameAction* DisableByNameAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readNamed<DisableByNameAction>(element, status, kByNameError, readDuration<DisableByNameAction>);
}

std::string DisableByNameAction::getDescription(int skipHidden)
{
    return describedAs("Disable " + name + " binding");
}

void DisableByNameAction::turnOn(Game* game)
{
    Action::turnOn(game);
    if (!findTarget(game, name, log_name, target))
        return;
    const double until = blockedUntil(duration);
    for (Action* action : target->actions)
        ActionLists::blockedList().set(action, until);
}

// enable_binding

EnableByNameAction::EnableByNameAction() : target(nullptr)
{
    log_name = "EnableByNameAction ";
}

EnableByNameAction* EnableByNameAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readNamed<EnableByNameAction>(element, status, kByNameError, noOtherKeys);
}

std::string EnableByNameAction::getDescription(int skipHidden)
{
    return describedAs("Enable " + name + " binding");
}

void EnableByNameAction::turnOn(Game* game)
{
    Action::turnOn(game);
    if (!findTarget(game, name, log_name, target))
        return;
    // Already expired: the next timer step of any action removes the entries;
    // until then they still block.
    const double expired = now() - 1.0;
    for (Action* action : target->actions)
        ActionLists::blockedList().set(action, expired);
    if (target->on)
        target->forceOff(game);
}

// disable_binding_group

DisableBindingGroupAction::DisableBindingGroupAction() : duration(-1), force_off_bindings(false)
{
    log_name = "DisableBindingGroupAction ";
}

DisableBindingGroupAction* DisableBindingGroupAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readNamed<DisableBindingGroupAction>(
        element, status, kByNameError, [](DisableBindingGroupAction& action, Node* child) {
            if (readDuration(action, child))
                return true;
            if (child->name != "force_off_bindings")
                return false;
            action.force_off_bindings = child->text == "true";
            return true;
        });
}

std::string DisableBindingGroupAction::getDescription(int skipHidden)
{
    return describedAs("Disable " + name + " group binding");
}

void DisableBindingGroupAction::turnOn(Game* game)
{
    Action::turnOn(game);
    // The group's bindings are collected (and forced off) once, at the first
    // on step that finds any actions; later on steps reuse the list.
    if (group_actions.empty())
        collectGroupActions(game, name, force_off_bindings, group_actions);
    if (group_actions.empty()) {
        logMissingGroup(log_name, name);
    } else {
        const double until = blockedUntil(duration);
        for (Action* action : group_actions)
            ActionLists::bindingGroupBlockedList().set(action, until);
    }
    // Also a group without actions (only a pointer or joystick
    // configurations) gives the game's own ones back, as enabling took them.
    if (game != nullptr)
        game->disableBindingGroup(name);
}

// enable_binding_group

EnableBindingGroupAction::EnableBindingGroupAction()
{
    log_name = "EnableBindingGroupAction ";
}

EnableBindingGroupAction* EnableBindingGroupAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readNamed<EnableBindingGroupAction>(element, status, kByNameError, noOtherKeys);
}

std::string EnableBindingGroupAction::getDescription(int skipHidden)
{
    return describedAs("Enable " + name + " binding group");
}

void EnableBindingGroupAction::turnOn(Game* game)
{
    Action::turnOn(game);
    if (group_actions.empty())
        collectGroupActions(game, name, false, group_actions);
    if (group_actions.empty()) {
        logMissingGroup(log_name, name);
    } else {
        const double expired = now() - 1.0;
        for (Action* action : group_actions)
            ActionLists::bindingGroupBlockedList().set(action, expired);
    }
    if (game != nullptr)
        game->enableBindingGroup(name);
}

// reset_binding

ResetBindingAction::ResetBindingAction()
{
    log_name = "ResetBindingAction ";
}

ResetBindingAction* ResetBindingAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    return readNamed<ResetBindingAction>(element, status, "ERROR: unknown reset_binding action argument ",
                                         noOtherKeys);
}

std::string ResetBindingAction::getDescription(int skipHidden)
{
    return describedAs("Reset " + name + " binding");
}

// Looked up at every on step; a name that finds nothing is not logged.
void ResetBindingAction::turnOn(Game* game)
{
    Action::turnOn(game);
    Binding* binding = game != nullptr ? game->getBindingByName(name) : nullptr;
    if (binding != nullptr)
        binding->forceOff(game);
}

// disable_active_game

DisableActiveGameAction::DisableActiveGameAction() = default;

DisableActiveGameAction* DisableActiveGameAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new DisableActiveGameAction();
    readChildren(*action, element, status, "ERROR: unknown set_joystick_mode action argument ",
                 actionreading::noOwnKeys);
    return action;
}

std::string DisableActiveGameAction::getDescription(int skipHidden)
{
    return describedAs("DisableActiveGameAction");
}

void DisableActiveGameAction::turnOn(Game* game)
{
    Action::turnOn(game);
    VelkaroEngine::_active_game_disabled = true;
    // The action normally sits in the global game; an active game that holds
    // it itself is left alone, as this very binding is turning on.
    VelkaroEngine* engine = VelkaroEngine::g_ZVEngine;
    Game* active = engine != nullptr ? static_cast<Game*>(engine->getActiveGame()) : nullptr;
    if (active != nullptr && active != game && !active->isGlobalGame()) {
        active->letGo();
        active->restartInputs();
    }
}

void DisableActiveGameAction::turnOff(Game* game)
{
    Action::turnOff(game);
    VelkaroEngine::_active_game_disabled = false;
}

// adjust_filter

AdjustFilterAction::AdjustFilterAction() : near_or_far(0), up_or_down(0)
{
    log_name = "AdjustFilterAction ";
}

AdjustFilterAction* AdjustFilterAction::createFromXML(Node* element, GameParseErrorStatus& status)
{
    auto* action = new AdjustFilterAction();
    readChildren(
        *action, element, status, "ERROR: unknown adjust_filter action argument ",
        [&](Node* child) {
            if (child->name == "near_or_far")
                action->near_or_far = child->text == "near" ? 0 : 1;
            else if (child->name == "up_or_down")
                action->up_or_down = child->text == "up" ? 0 : 1;
            else
                return false;
            action->log_name += child->text;
            return true;
        },
        actionreading::BaseKeys::Refused);
    return action;
}

std::string AdjustFilterAction::getDescription(int skipHidden)
{
    return describedAs("Adjust Filter");
}

void AdjustFilterAction::turnOn(Game* game)
{
    Action::turnOn(game);
    float nearRange = 0.0f;
    float nearValue = 0.0f;
    float farRange = 0.0f;
    float farValue = 0.0f;
    tavrinGetFilterParams(&nearRange, &nearValue, &farRange, &farValue);

    // Up shrinks the distance to 1 by 5%, down grows it by 5%; the value
    // stays a filter strength (0..1) whatever it started as.
    const float factor = up_or_down == 0 ? 0.95f : 1.05f;
    float& value = near_or_far == 0 ? nearValue : farValue;
    value = std::clamp(1.0f - (1.0f - value) * factor, 0.0f, 1.0f);
    tavrinSetFilterParams(nearRange, nearValue, farRange, farValue);

    _tavrinControllerData record;
    tavrinGetNewestData(0, &record);
    const float* p = record.position;
    const double distance = std::sqrt(static_cast<double>(p[0]) * p[0] + static_cast<double>(p[1]) * p[1] +
                                      static_cast<double>(p[2]) * p[2]);
    std::printf("set filter action dist=%f %f %f %f %f\n", distance, static_cast<double>(nearRange),
                static_cast<double>(nearValue), static_cast<double>(farRange), static_cast<double>(farValue));
    std::fflush(stdout);
}
