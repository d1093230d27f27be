/*
 * Turns parsed commands into calls on the device and the handler, in script order. The constructor
 * must run before any play: it installs the device as the SDK's backend and sets the clock to
 * script time 0. A frame line changes the held frame, the script time and the test clock, then
 * hands the frame to the device before ticking the handler. Every other non-device command reaches
 * the handler stamped with the time of the latest frame line.
 */
#include "platform/tavrin/FrameScriptPlayer.h"

#include <type_traits>

#include "platform/tavrin/FrameFields.h"
#include "platform/tavrin/RestFrame.h"
#include "platform/tavrin_utils/Time.h"

namespace tavrin {

FrameScriptPlayer::FrameScriptPlayer(IFrameScriptHandler& handler, SimulatedDevice& device)
    : _handler(handler), _device(device), _frame(restFrame()) {
    // Installing the backend here means SDK calls made from handler callbacks read this same
    // device.
    setBackend(&_device);
    _device.setFrame(_frame);
    _device.setActiveControllers(2);
    tavrinUtils::Time::setTestClock(kClockBase);
}

void FrameScriptPlayer::play(const std::vector<FrameScriptCommand>& commands) {
    for (const FrameScriptCommand& command : commands) play(command);
}

void FrameScriptPlayer::play(const FrameScriptCommand& command) {
    // std::visit runs the branch for the alternative held. The static_assert in the last branch
    // stops compilation if a command type is added to the variant without a branch here.
    std::visit(
        [this](const auto& action) {
            using T = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<T, ControllersCommand>) {
                _device.setActiveControllers(action.count);
            } else if constexpr (std::is_same_v<T, FrameCommand>) {
                playFrame(action);
            } else if constexpr (std::is_same_v<T, WindowCommand>) {
                // Non-frame commands carry the time of the latest frame line. A key line after
                // "frame 250" reaches the handler at 250, or at 0 before any frame line.
                _handler.onWindow(_time, action.exe, action.title);
            } else if constexpr (std::is_same_v<T, TitleCommand>) {
                _handler.onTitle(_time, action.title);
            } else if constexpr (std::is_same_v<T, ScreenCommand>) {
                _handler.onScreen(_time, action.width, action.height);
            } else if constexpr (std::is_same_v<T, ClientCommand>) {
                _handler.onClient(_time, action.x, action.y, action.width, action.height);
            } else if constexpr (std::is_same_v<T, CursorCommand>) {
                _handler.onCursor(_time, action.x, action.y);
            } else if constexpr (std::is_same_v<T, KeyCommand>) {
                _handler.onKey(_time, action.name, action.down);
            } else if constexpr (std::is_same_v<T, CallCommand>) {
                _handler.onCall(_time, action);
            } else {
                static_assert(!sizeof(T), "every command is played");
            }
        },
        command.action);
}

void FrameScriptPlayer::playFrame(const FrameCommand& frame) {
    applyFrameFields(frame, _frame);
    _time = frame.ms;
    // For a frame line at 250 the test clock reads 1000250.
    tavrinUtils::Time::setTestClock(kClockBase + _time);
    // The device gets the frame only after the fields and clock are updated, so onTick sees the
    // new frame and the new time together.
    _device.setFrame(_frame);
    _handler.onTick(_time);
}

}  // namespace tavrin
