// Exclusive hold bindings: a binding that holds a button with exclusive_hold
// makes the other bindings on that button act only on its release, and their
// actions yield to it while it is on.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/bindings/Action.h"
#include "engine/bindings/ActionLists.h"
#include "engine/bindings/Binding.h"
#include "engine/bindings/Condition.h"
#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"

namespace {

const unsigned short kButtonMasks[] = {0x20, 0x40, 0x08, 0x10, 0x01, 0x100, 0x80};

bool isHoldFilter(Condition::filter_type filter)
{
    return filter == Condition::FILTER_HOLD || filter == Condition::FILTER_ON_HOLD;
}

bool onButton(Condition* condition, tavrinUtils::controller_desc controller, unsigned short mask)
{
    return condition->isButtonCondition() && condition->getController() == controller &&
           condition->getButtonMask() == mask;
}

// The condition holds the button exclusively.
bool holdsExclusively(Condition* condition, tavrinUtils::controller_desc controller, unsigned short mask)
{
    return onButton(condition, controller, mask) && isHoldFilter(condition->getFilter()) && condition->getExclusive();
}

}  // namespace

void Game::setExclusiveBindings()
{
    ActionLists::exclusiveActionMap().clear();

    std::vector<Binding*> global;
    Game* globalGame = VelkaroEngine::_global_game;
    if (!VelkaroEngine::_active_game_disabled && !VelkaroEngine::_global_game_disabled && globalGame != nullptr &&
        globalGame != this && globalGame->getEnabled())
        global = globalGame->_bindings;

    testForExclusiveBindings(_bindings, _bindings, false);
    std::vector<Binding*> globalThenOwn = global;
    globalThenOwn.insert(globalThenOwn.end(), _bindings.begin(), _bindings.end());
    testForExclusiveBindings(global, globalThenOwn, true);
}

void Game::testForExclusiveBindings(const std::vector<Binding*>& holders, const std::vector<Binding*>& candidates,
                                    bool anyName)
{
    // Every holder of a name yields the same actions (the other bindings of
    // that name on its button), so they are gathered once per name and
    // button, in one walk of the candidates, and added to the button's entry
    // once: blocking an action twice blocks it no more than once. A condition
    // that yields becomes on_fall, which still yields, so the order in which
    // holders are met changes nothing.
    std::unordered_map<std::string, std::vector<Action*>> yieldingByName;
    std::unordered_set<std::string> namesAdded;
    const std::string anyNameKey;
    auto nameKey = [&](Binding* binding) -> const std::string& { return anyName ? anyNameKey : binding->name; };

    for (tavrinUtils::controller_desc controller : {tavrinUtils::P1L, tavrinUtils::P1R}) {
        for (unsigned short mask : kButtonMasks) {
            yieldingByName.clear();
            for (Binding* holder : holders) {
                for (Condition* held : holder->conditions) {
                    if (holdsExclusively(held, controller, mask))
                        yieldingByName.try_emplace(nameKey(holder));
                }
            }
            if (yieldingByName.empty())
                continue;

            for (Binding* other : candidates) {
                auto yielding = yieldingByName.find(nameKey(other));
                if (yielding == yieldingByName.end())
                    continue;
                for (Condition* competing : other->conditions) {
                    // A holder's own condition is a hold and never yields.
                    if (!onButton(competing, controller, mask))
                        continue;
                    const Condition::filter_type filter = competing->getFilter();
                    if (isHoldFilter(filter) || filter == Condition::FILTER_ON_DOUBLE_TAP ||
                        filter == Condition::FILTER_DOUBLE_TAP)
                        continue;
                    if (filter == Condition::FILTER_INVERTED && !competing->getInverted())
                        continue;
                    if (!competing->getInverted())
                        competing->setFilter(Condition::FILTER_ON_FALL);
                    yielding->second.insert(yielding->second.end(), other->actions.begin(), other->actions.end());
                }
            }

            namesAdded.clear();
            for (Binding* holder : holders) {
                for (Condition* held : holder->conditions) {
                    if (!holdsExclusively(held, controller, mask))
                        continue;
                    holder->exclusive = true;
                    holder->exclusive_controller = controller;
                    holder->exclusive_button_mask = mask;
                    std::vector<Action*>& entry = ActionLists::exclusiveActionMap()[{controller, mask}];
                    if (!namesAdded.insert(nameKey(holder)).second)
                        continue;
                    const std::vector<Action*>& yielding = yieldingByName[nameKey(holder)];
                    entry.insert(entry.end(), yielding.begin(), yielding.end());
                }
            }
        }
    }
}
