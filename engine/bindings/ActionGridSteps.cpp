// action_grid: while held, the cursor jumps to the centre of the cell under
// the pointer; on release the cell's action is turned on and, in the same
// frame, off again. A text cell types to its end, during which the grid
// neither tracks cells nor switches the pointer.
#include "engine/bindings/GridActions.h"
#include "engine/bindings/KeyActions.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/GamePointerSwitch.h"
#include "engine/core/IOHandlerBase.h"

void ActionGridAction::turnOn(Game* game)
{
    owner_game = game;
    Action::turnOn(game);
    active = true;
    if (!busy) {
        pointer_on_pending = false;
        if (MousePointer* pointer = game->getMousePointer())
            switchPointerOff(pointer);
    }
}

void ActionGridAction::turnOff(Game* game)
{
    owner_game = game;
    Action::turnOff(game);
    active = false;
    if (busy)
        return;
    const int index = cellIndex(cell_actions.size());
    current_cell_action = index >= 0 ? cell_actions[static_cast<std::size_t>(index)] : nullptr;
    current_text_action = dynamic_cast<TypeStringAction*>(current_cell_action);
    if (current_text_action != nullptr) {
        if (delay_string >= 0.0)
            current_text_action->text_delay = static_cast<float>(delay_string);
        if (interval >= 0.0)
            current_text_action->interval = static_cast<float>(interval);
    }
    // Directly: the cell action's own gates and delays are not asked.
    if (current_cell_action != nullptr)
        current_cell_action->turnOn(game);
    countdown = 1;
    last_column = -1;
    last_row = -1;
    requestPointerOn();
}

bool ActionGridAction::update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    owner_game = game;
    // The switch-on asked for by the off step of this frame comes before the
    // cell actions' steps, as if the off step had done it.
    applyPendingPointerOn(game);
    for (Action* action : cell_actions) {
        if (action != current_cell_action) {
            action->update(game, frame, params);
            continue;
        }
        busy = action->update(game, frame, params);
        if (current_text_action == nullptr) {
            busy = false;
        } else if (!busy && active) {
            // Typing has ended while the binding holds again.
            if (MousePointer* pointer = game->getMousePointer())
                switchPointerOff(pointer);
        }
    }
    if (countdown != 0) {
        --countdown;
        if (current_cell_action != nullptr)
            current_cell_action->turnOff(game);
    }
    if (!active || busy)
        return false;

    findCell(game, frame, params);
    // An off step run by the base timers inside the cell step asks for the
    // pointer too.
    applyPendingPointerOn(game);
    if (hasCell() && cellChanged()) {
        moveToCell(game->getIOHandler());
        markCellVisited();
    }
    return true;
}

void ActionGridAction::cancelTimers()
{
    Action::cancelTimers();
    // Forced off (the game stops, or the binding's group is switched): a cell
    // action still on goes off now and every cell action ends what it still
    // had to do. The pointer comes back with the grid's next update, so a
    // stopped game leaves it off until it runs again.
    if (countdown != 0 && current_cell_action != nullptr && owner_game != nullptr)
        current_cell_action->turnOff(owner_game);
    countdown = 0;
    for (Action* action : cell_actions)
        action->cancelTimers();
    busy = false;
    last_column = -1;
    last_row = -1;
}
