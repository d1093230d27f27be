// The steps of the mouse-button action: press at the on step, release at the
// off step, with an optional click position (the cursor goes there and comes
// back) and a press and cursor return delayed by a number of frames.
#include "engine/bindings/KeyActions.h"
#include "engine/bindings/KeyActionsSupport.h"

using keyactions::handlerOf;
using keyactions::logLine;

void MouseButtonAction::turnOn(Game* game)
{
    Action::turnOn(game);
    game_ = game;
    IOHandlerBase* handler = handlerOf(game);

    if (click_pos_x >= 0.0f && handler != nullptr) {
        handler->getMousePos(&saved_x, &saved_y);
        logLine(1, log_name, "::turnOn(): moved mouse to ", click_pos_x, " ", click_pos_y);
        handler->sendAbsoluteMouseMove(click_pos_x, click_pos_y);
    }
    if (delay_count == 0) {
        logLine(1, log_name, "::turnOn(): on ", which);
        if (handler != nullptr && which >= 0)
            handler->sendMouseClickFor(this, which + 1, 0);
    } else {
        on_countdown = delay_count;
    }
}

void MouseButtonAction::turnOff(Game* game)
{
    Action::turnOff(game);
    game_ = game;
    IOHandlerBase* handler = handlerOf(game);

    if (click_pos_x >= 0.0f && handler != nullptr) {
        logLine(1, log_name, "::turnOff(): moved mouse to ", click_pos_x, " ", click_pos_y);
        handler->sendAbsoluteMouseMove(click_pos_x, click_pos_y);
    }
    // Released before its delayed press: the press goes out now, so the
    // release that follows makes a click and nothing presses the button later.
    if (on_countdown > 0) {
        on_countdown = 0;
        logLine(1, log_name, "::turnOff(): on ", which);
        if (handler != nullptr && which >= 0)
            handler->sendMouseClickFor(this, which + 1, 0);
    }
    logLine(1, log_name, "::turnOff(): off ", which);
    if (handler != nullptr && which >= 0)
        handler->sendMouseClickFor(keyactions::releasingHolder(this), 0, which + 1);

    if (delay_count == 0)
        restoreCursor(handler);
    else
        off_countdown = delay_count;
}

bool MouseButtonAction::update(Game* game, _tavrinAllControllerData* frame, GlobalParams* params)
{
    Action::update(game, frame, params);
    game_ = game;

    if (on_countdown > 0) {
        --on_countdown;
        logLine(1, log_name, " delaying on ", on_countdown);
        if (on_countdown == 0) {
            logLine(1, log_name, "Done delaying on.");
            IOHandlerBase* handler = handlerOf(game);
            if (handler != nullptr && which >= 0)
                handler->sendMouseClickFor(this, which + 1, 0);
        }
    }
    if (off_countdown > 0) {
        --off_countdown;
        logLine(1, log_name, " delaying off ", off_countdown);
        if (off_countdown == 0)
            restoreCursor(handlerOf(game));
    }
    return true;
}

void MouseButtonAction::cancelTimers()
{
    Action::cancelTimers();
    // A press still waiting is dropped (the off step that comes with a
    // forced turn-off has already sent it); a cursor return still to come
    // happens now rather than when the game next runs.
    on_countdown = 0;
    if (off_countdown > 0) {
        off_countdown = 0;
        restoreCursor(handlerOf(game_));
    }
}

void MouseButtonAction::restoreCursor(IOHandlerBase* handler)
{
    if (saved_x < 0 || handler == nullptr)
        return;
    int width = 0;
    int height = 0;
    handler->getPrimaryScreenResolution(&width, &height);
    if (width <= 0 || height <= 0)
        return;
    // The saved position stays: later returns go to the same place until the
    // next on step saves anew.
    handler->sendAbsoluteMouseMove(static_cast<float>(saved_x) / static_cast<float>(width),
                                   1.0f - static_cast<float>(saved_y) / static_cast<float>(height));
}
