// Exclusive hold bindings: a binding that holds a button with exclusive_hold
// makes the other bindings on that button act only on its release, and their
// actions yield to it while it is on.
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
    for (tavrinUtils::controller_desc controller : {tavrinUtils::P1L, tavrinUtils::P1R}) {
        for (unsigned short mask : kButtonMasks) {
            for (Binding* holder : holders) {
                for (Condition* held : holder->conditions) {
                    if (!onButton(held, controller, mask) || !isHoldFilter(held->getFilter()) || !held->getExclusive())
                        continue;

                    std::vector<Action*> yielding;
                    for (Binding* other : candidates) {
                        if (!anyName && other->name != holder->name)
                            continue;
                        for (Condition* competing : other->conditions) {
                            if (competing == held || !onButton(competing, controller, mask))
                                continue;
                            const Condition::filter_type filter = competing->getFilter();
                            if (isHoldFilter(filter) || filter == Condition::FILTER_ON_DOUBLE_TAP ||
                                filter == Condition::FILTER_DOUBLE_TAP)
                                continue;
                            if (filter == Condition::FILTER_INVERTED && !competing->getInverted())
                                continue;
                            if (!competing->getInverted())
                                competing->setFilter(Condition::FILTER_ON_FALL);
                            yielding.insert(yielding.end(), other->actions.begin(), other->actions.end());
                        }
                    }

                    holder->exclusive = true;
                    holder->exclusive_controller = controller;
                    holder->exclusive_button_mask = mask;
                    std::vector<Action*>& entry = ActionLists::exclusiveActionMap()[{controller, mask}];
                    entry.insert(entry.end(), yielding.begin(), yielding.end());
                }
            }
        }
    }
}
