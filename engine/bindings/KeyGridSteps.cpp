// key_grid: while held, the cursor jumps to the centre of the cell under the
// pointer; on release the cell's key goes down, and up three frames later.
#include "engine/bindings/GridActions.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/GamePointerSwitch.h"
#include "engine/core/IOHandlerBase.h"

namespace {

// Updates from the press to the release, the one of the press included.
constexpr int kHeldFrames = 4;

}  // namespace

void KeyGridAction::releaseHeldKey(IOHandlerBase* io)
{
    if (io != nullptr && !held_key.empty())
        io->sendKeyStateFor(this, held_key.c_str(), 0, 1);
    held_key.clear();
    countdown = 0;
}

void KeyGridAction::turnOn(Game* game)
{
    owner_game = game;
    Action::turnOn(game);
    active = true;
    pointer_on_pending = false;
    if (MousePointer* pointer = game->getMousePointer())
        switchPointerOff(pointer);
}

void KeyGridAction::turnOff(Game* game)
{
    owner_game = game;
    Action::turnOff(game);
    active = false;
    IOHandlerBase* io = game->getIOHandler();
    // Only one grid key is down at a time.
    if (countdown != 0)
        releaseHeldKey(io);
    const int index = cellIndex(keys.size());
    // A cell without a key (or with an empty one) sends nothing.
    if (index >= 0 && !keys[static_cast<std::size_t>(index)].empty()) {
        held_key = keys[static_cast<std::size_t>(index)];
        if (io != nullptr)
            io->sendKeyStateFor(this, held_key.c_str(), 1, 0);
    } else {
        held_key.clear();
    }
    countdown = kHeldFrames;
    last_column = -1;
    last_row = -1;
    requestPointerOn();
}

bool KeyGridAction::update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    owner_game = game;
    IOHandlerBase* io = game->getIOHandler();
    // The switch-on asked for by the off step of this frame, as if the off
    // step had done it.
    applyPendingPointerOn(game);
    findCell(game, frame, params);
    // An off step run by the base timers inside the cell step asks for the
    // pointer too.
    applyPendingPointerOn(game);
    if (countdown != 0) {
        --countdown;
        if (countdown == 0)
            releaseHeldKey(io);
    }
    if (!active)
        return false;
    if (hasCell() && cellChanged()) {
        moveToCell(io);
        markCellVisited();
    }
    return true;
}

void KeyGridAction::cancelTimers()
{
    Action::cancelTimers();
    // Forced off (the game stops, or the binding's group is switched): the
    // key goes up now. The pointer comes back with the grid's next update, so
    // a stopped game leaves it off until it runs again.
    releaseHeldKey(owner_game != nullptr ? owner_game->getIOHandler() : nullptr);
    last_column = -1;
    last_row = -1;
}
