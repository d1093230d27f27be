// click_grid: while held, the cursor jumps to the stored click position of the
// cell under the pointer; on release the button clicks where the cursor
// stands, and the pointer comes back a few frames later.
#include <cmath>

#include "engine/bindings/BindingLog.h"
#include "engine/bindings/GridActions.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/GamePointerSwitch.h"
#include "engine/core/IOHandlerBase.h"
#include "platform/tavrin_utils/NumberText.h"

namespace {

// Frames from the press: the release comes when the countdown reaches this,
// the pointer's return when it reaches 0.
constexpr int kClickFrames = 5;
constexpr int kReleaseAt = 3;

bool fromRight(int pin)
{
    return pin == ClickGridAction::PIN_TOP_RIGHT || pin == ClickGridAction::PIN_BOTTOM_RIGHT;
}

bool fromTop(int pin)
{
    return pin == ClickGridAction::PIN_TOP_LEFT || pin == ClickGridAction::PIN_TOP_RIGHT ||
           pin == ClickGridAction::PIN_TOP_CENTER;
}

bool fromCenter(int pin)
{
    return pin == ClickGridAction::PIN_TOP_CENTER || pin == ClickGridAction::PIN_BOTTOM_CENTER;
}

// Turns a position (fractions, x from the left, y from the bottom) into the
// pin's frame or back; the mapping is its own inverse but for the centre
// shift, whose sign tells the direction.
void pinFrame(int pin, float& x, float& y, float centerShift)
{
    if (fromRight(pin))
        x = 1.0f - x;
    if (fromTop(pin))
        y = 1.0f - y;
    if (fromCenter(pin))
        x += centerShift;
}

}  // namespace

int ClickGridAction::buttonCode() const
{
    // The x buttons click nothing here.
    return mouse_button >= 0 && mouse_button <= 2 ? mouse_button + 1 : 0;
}

void ClickGridAction::turnOn(Game* game)
{
    owner_game = game;
    Action::turnOn(game);
    active = true;
    if (MousePointer* pointer = game->getMousePointer()) {
        switchPointerOff(pointer);
        saved_pointer_x = pointer->last_abs_x;
        saved_pointer_y = pointer->last_abs_y;
    }
}

void ClickGridAction::turnOff(Game* game)
{
    owner_game = game;
    Action::turnOff(game);
    active = false;
    IOHandlerBase* io = game->getIOHandler();
    const int code = buttonCode();
    if (io != nullptr && code != 0) {
        // A click of an earlier release still down ends before this one.
        if (countdown > kReleaseAt)
            io->sendMouseClickFor(this, 0, code);
        io->sendMouseClickFor(this, code, 0);
    }
    countdown = kClickFrames;
    last_column = -1;
    last_row = -1;
}

bool ClickGridAction::update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    owner_game = game;
    IOHandlerBase* io = game->getIOHandler();
    if (countdown != 0) {
        --countdown;
        const int code = buttonCode();
        if (countdown == kReleaseAt && io != nullptr && code != 0)
            io->sendMouseClickFor(this, 0, code);
        // A grid held again meanwhile keeps the pointer off.
        if (countdown == 0 && !active) {
            if (MousePointer* pointer = game->getMousePointer()) {
                if (!pointer->absolute && io != nullptr)
                    io->sendAbsoluteMouseMove(saved_pointer_x, saved_pointer_y);
                switchPointerOn(pointer);
            }
        }
    }
    if (!active)
        return false;

    findCell(game, frame, params);
    if (hasCell() && cellChanged()) {
        float x = 0.0f;
        float y = 0.0f;
        if (io != nullptr && clickPosition(io, cellIndex(positions.size()), x, y))
            io->sendAbsoluteMouseMove(x, y);
        markCellVisited();
    }
    return true;
}

void ClickGridAction::cancelTimers()
{
    Action::cancelTimers();
    // Forced off (the game stops, or the binding's group is switched): a
    // button still down goes up now. The pointer's return is left to the
    // grid's next update, so a stopped game leaves it off until it runs again.
    IOHandlerBase* io = owner_game != nullptr ? owner_game->getIOHandler() : nullptr;
    const int code = buttonCode();
    if (countdown > kReleaseAt && io != nullptr && code != 0)
        io->sendMouseClickFor(this, 0, code);
    if (countdown != 0)
        countdown = 1;
    last_column = -1;
    last_row = -1;
}

bool ClickGridAction::clickPosition(IOHandlerBase* io, int index, float& outX, float& outY) const
{
    if (index < 0 || index >= static_cast<int>(positions.size()))
        return false;
    int screenWidth = 0;
    int screenHeight = 0;
    io->getPrimaryScreenResolution(&screenWidth, &screenHeight);
    const float W = static_cast<float>(screenWidth);
    const float H = static_cast<float>(screenHeight);
    const float width = static_cast<float>(client_width);
    const float height = static_cast<float>(client_height);
    const float rx = width / W;
    const float ry = height / H;
    const bool partial = rx != 1.0f || ry != 1.0f;
    const float hs = horizontal_resolution / width;
    const float vs = vertical_resolution / height;

    float x = positions[static_cast<std::size_t>(index)].first;
    float y = positions[static_cast<std::size_t>(index)].second;
    pinFrame(pin, x, y, -0.5f);
    // Reference pixels from the pin.
    const float px = x * horizontal_resolution;
    const float py = y * vertical_resolution;

    switch (change_aspect_mode) {
    case SCALE_HORIZ:
        if (bindinglog::shows(1)) {
            bindinglog::line(1, {"scale_horiz correction ", tavrinUtils::formatGeneral(x), " ",
                                 tavrinUtils::formatGeneral(hs)});
        }
        x = px / hs / width;
        y = py / hs / height;
        break;
    case SCALE_VERT:
        bindinglog::line(1, {"scale correction"});
        x = px / vs / width;
        y = py / vs / height;
        break;
    case SCALE_UNIFORM:
        bindinglog::line(1, {"uniform pixel correction"});
        x = px / hs / width;
        y = py / vs / height;
        break;
    case SCALE_FIXED:
        bindinglog::line(1, {"fixed_pixel"});
        break;
    default:
        break;
    }

    pinFrame(pin, x, y, 0.5f);
    if (partial) {
        x = x * rx + static_cast<float>(client_left) / W;
        y = y * ry + 1.0f - static_cast<float>(client_bottom) / H;
    }
    // A reference or screen size of 0 gives no position rather than a move
    // to nowhere.
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    outX = x;
    outY = y;
    return true;
}
