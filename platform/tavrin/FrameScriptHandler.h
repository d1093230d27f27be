// What a frame script does besides driving the simulated device: the player
// (FrameScriptPlayer.h) hands every such command to a handler, with the
// script time (the MS of the latest frame, 0 before the first). Every
// operation does nothing unless overridden, so a handler implements only
// what it needs.
#pragma once

#include <string>

#include "platform/tavrin/FrameScriptCommand.h"

namespace tavrin {

class IFrameScriptHandler {
public:
    virtual ~IFrameScriptHandler() = default;

    // A frame was applied: the simulated device holds it and the clock reads
    // 1000000 + ms. Run one tick of the host here.
    virtual void onTick(double ms) {}

    virtual void onWindow(double ms, const std::string& exe, const std::string& title) {}
    virtual void onTitle(double ms, const std::string& title) {}
    virtual void onScreen(double ms, int width, int height) {}
    virtual void onClient(double ms, int x, int y, int width, int height) {}
    virtual void onCursor(double ms, int x, int y) {}
    virtual void onKey(double ms, const std::string& name, bool down) {}
    // The operation's name and its arguments, already checked (see CallCommand).
    virtual void onCall(double ms, const CallCommand& call) {}
};

}  // namespace tavrin
