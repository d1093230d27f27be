#include "engine/bindings/Binding.h"

#include <string_view>

#include "engine/bindings/Action.h"
#include "engine/bindings/ActionFactory.h"
#include "engine/bindings/ActionLists.h"
#include "engine/bindings/BindingLog.h"
#include "engine/bindings/Condition.h"
#include "engine/bindings/ConditionFactory.h"
#include "engine/core/GameParseErrorStatus.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin_utils/Time.h"
#include "xml/tavrinXML.h"

Binding::Binding()
    : first_update(true),
      on(false),
      last_result(false),
      exclusive(false),
      exclusive_controller(0),
      exclusive_button_mask(0),
      toggle(false),
      start_disabled(false),
      evaluate_all(false)
{
}

Binding::~Binding()
{
    for (Condition* condition : conditions)
        delete condition;
    for (Action* action : actions)
        delete action;
}

Binding* Binding::parseXML(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    Binding* binding = new Binding();
    for (tavrinXML::Node* child : element->children) {
        const std::string& key = child->name;
        if (key == "conditions") {
            binding->parseConditions(child, status);
        } else if (key == "toggle") {
            binding->toggle = child->text == "true";
        } else if (key == "actions") {
            binding->parseActions(child, status);
        } else if (key == "name") {
            binding->name = child->text;
        } else if (key == "start_disabled") {
            binding->start_disabled = child->text == "true";
        } else if (key == "hand") {
            if (child->text == "left")
                binding->hand_prefix = "L_";
            else if (child->text == "right")
                binding->hand_prefix = "R_";
        } else if (key == "description") {
            binding->setDescription(child->text);
        }
    }
    return binding;
}

void Binding::parseConditions(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    for (tavrinXML::Node* child : element->children) {
        Condition* condition = createCondition(child, status);
        if (condition != nullptr) {
            if (condition->getFilter() == Condition::FILTER_ON_RISE)
                evaluate_all = true;
            addCondition(condition);
        } else if (child->name == "description") {
            setDescription(child->text);
        }
    }
}

void Binding::parseActions(tavrinXML::Node* element, GameParseErrorStatus& status)
{
    for (tavrinXML::Node* child : element->children) {
        Action* action = createAction(child, status);
        if (action != nullptr)
            addAction(action);
        else if (child->name == "description")
            setDescription(child->text);
    }
}

namespace {

// The conditions' verdict, shared by evaluate and the per-frame update (where
// it is inlined).
inline bool allHold(const std::vector<Condition*>& conditions, bool evaluateAll, Game* game,
                    _tavrinAllControllerData* frame, GlobalParams* params)
{
    if (conditions.empty())
        return false;
    bool result = true;
    for (Condition* condition : conditions) {
        bool r = condition->test(game, frame, params);
        if (condition->getInverted())
            r = !r;
        if (!r) {
            if (!evaluateAll)
                return false;
            result = false;
        }
    }
    return result;
}

}  // namespace

bool Binding::evaluate(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    return allHold(conditions, evaluate_all, game, frame, params);
}

bool Binding::update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    const bool r = allHold(conditions, evaluate_all, game, frame, params);
    if (first_update) {
        on = r;
        first_update = false;
        return false;
    }

    bool changed = false;
    if (toggle) {
        if (r && !last_result) {
            if (!on) {
                turnOn(game);
                if (exclusive)
                    blockExclusiveActions(-1.0f);
                on = true;
            } else {
                turnOff(game);
                if (exclusive)
                    blockExclusiveActions(10.0f);
                on = false;
            }
            changed = true;
        }
    } else if (on && !r) {
        turnOff(game);
        if (exclusive)
            blockExclusiveActions(10.0f);
        on = false;
        changed = true;
    } else if (!on && r) {
        if (exclusive)
            blockExclusiveActions(-1.0f);
        turnOn(game);
        on = true;
        changed = true;
    }
    last_result = r;

    for (Action* action : actions)
        action->update(game, frame, params);
    return changed;
}

namespace {

// The binding's label in its log lines.
std::string_view labelOf(const std::string& name)
{
    return name.empty() ? std::string_view("Binding") : std::string_view(name);
}

// The TRIGGERED and BLOCKED lines are only written for the active game.
bool isActiveGame(Game* game)
{
    VelkaroEngine* engine = VelkaroEngine::g_ZVEngine;
    return engine != nullptr && engine->getActiveGame() == game;
}

// A press that comes while the action's timer still works for an earlier one
// (its delayed on step has not happened yet, or its delayed off step has not
// happened yet and its key is still down) joins that earlier press: the
// pending on step stays the only one, and the off step that the release was
// to bring is dropped, since the button is held again. So no key goes down
// twice, nor up while its button is held, because of a leftover timer. True
// when the press joined.
bool joinsPendingStep(Action* action)
{
    if (action->repeat || action->auto_off != 0.0)
        return false;
    const bool onPending = action->delay_on != 0.0 && action->on_timer != 0.0;
    const bool offPending = action->on && action->delay_off != 0.0 && action->off_timer != 0.0;
    if (!onPending && !offPending)
        return false;
    action->off_timer = 0.0;
    bindinglog::line(1, {"Turn on joins the pending step of ", action->log_name});
    return true;
}

}  // namespace

void Binding::turnOn(Game* game)
{
    for (size_t i = 0; i < actions.size(); ++i) {
        Action* action = actions[i];
        if (!action->off_only) {
            if (!action->isBlocked()) {
                if (joinsPendingStep(action))
                    continue;
                if (action->delay_on == 0.0 || action->on_timer != 0.0) {
                    if (i == 0 && bindinglog::shows(0) && isActiveGame(game))
                        bindinglog::line(0, {"\n----- ", labelOf(name), " TRIGGERED -----"});
                    action->turnOn(game);
                    continue;
                }
                action->on_timer = tavrinUtils::Time::getTimeInMilliseconds() + action->delay_on;
                bindinglog::line(1, {"Delaying turn on ", action->log_name});
            }
        }
        // Asking marks a blocked first action to swallow its next off request.
        if (i == 0 && action->isBlocked() && bindinglog::shows(1) && isActiveGame(game))
            bindinglog::line(1, {"\n----- ", labelOf(name), " BLOCKED -----"});
    }
}

void Binding::turnOff(Game* game)
{
    for (Action* action : actions) {
        if (action->on_only)
            continue;
        if (action->skip_next_off) {
            action->skip_next_off = false;
            continue;
        }
        if (!action->repeat && action->on_timer != 0.0) {
            // The delayed on step has not happened yet: the off step follows
            // it at the same moment.
            action->off_timer = action->on_timer;
            bindinglog::line(1, {"Delayed off because delayed start hasn't happened yet for ", action->log_name});
            continue;
        }
        // Only the action's own timer turns an automatic-off action off.
        if (action->auto_off != 0.0 && !action->in_timer)
            continue;
        if (action->delay_off == 0.0 || action->off_timer != 0.0) {
            action->turnOff(game);
            continue;
        }
        action->off_timer = tavrinUtils::Time::getTimeInMilliseconds() + action->delay_off;
        bindinglog::line(1, {"Delaying turn off ", action->log_name});
    }
}

void Binding::forceOff(Game* game)
{
    if (game == nullptr || game->getIOHandler() == nullptr)
        return;
    for (Action* action : actions) {
        // Besides the actions of a binding that is on and the on-only ones,
        // an action that is still on after its binding let go (automatic off,
        // delayed off) is released too, so that nothing stays held.
        if (on || action->on_only || action->on)
            action->turnOff(game);
        // A pending delayed on step is cancelled, and a swallowed off request
        // is forgotten: the binding starts again from off.
        action->cancelTimers();
    }
    on = false;
}

void Binding::blockExclusiveActions(float time)
{
    const double now = tavrinUtils::Time::getTimeInMilliseconds();
    const ActionLists::ExclusiveKey key(exclusive_controller, exclusive_button_mask);
    auto entry = ActionLists::exclusiveActionMap().find(key);
    if (entry == ActionLists::exclusiveActionMap().end())
        return;
    for (Action* action : entry->second)
        ActionLists::blockedList().set(action, time < 0.0f ? -1.0 : now + time);
}

std::string Binding::getName()
{
    return name;
}

std::vector<Action*> Binding::getActions()
{
    return actions;
}

std::string Binding::getBindingGroupName()
{
    return binding_group_name;
}

void Binding::addCondition(Condition* condition)
{
    conditions.push_back(condition);
}

void Binding::addAction(Action* action)
{
    actions.push_back(action);
}

void Binding::setDescription(const std::string& text)
{
    description = text.empty() ? "NULL" : text;
}

void Binding::setHand(const std::string& prefix)
{
    hand_prefix = prefix;
}

void Binding::getDescriptions(std::string& outName, std::string& controllerLabel, Game* game, int skipHidden,
                              std::string& outDescription, std::vector<Game::_ConditionData>& conditionData,
                              std::vector<std::string>& actionTexts)
{
    if (!name.empty())
        outName = name;
    if (!description.empty())
        outDescription = description;
    for (size_t i = 0; i < conditions.size(); ++i) {
        Condition* condition = conditions[i];
        if (skipHidden && condition->getHidden())
            continue;
        if (!hand_prefix.empty())
            controllerLabel = hand_prefix;
        else if (controllerLabel.empty() || i == 0)
            controllerLabel = condition->getControllerString();
        conditionData.push_back(condition->getConditionData(game));
    }
    for (Action* action : actions) {
        if (skipHidden && action->hidden)
            continue;
        std::string text = action->getDescription(skipHidden);
        if (!text.empty())
            actionTexts.push_back(text);
    }
}
