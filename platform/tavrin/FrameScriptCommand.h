// The commands of a frame script, as the parser (FrameScriptParser.h) makes
// them from its lines:
//
//   controllers N                      active controllers from now on (0..4)
//   window EXE TITLE...                new foreground window (title may be empty)
//   title TITLE...                     the same window gets a new title
//   screen W H                         primary screen size
//   client X Y W H                     foreground window's client rectangle
//   cursor X Y                         the cursor moves to X Y (pixels)
//   key NAME down|up                   a keyboard key goes down or up
//   frame MS [SLOT FIELD=VALUE...]...  clock := MS, apply fields, one tick
//   call OPERATION ARGS...             an engine operation
//
// SLOT is P1L, P1R, P2L or P2R; fields: buttons=0x61 (or decimal),
// trigger=F, joy=X,Y, pos=X,Y,Z, rot=9 floats (the frame's column layout),
// docked=0|1. '#' at the start of a word starts a comment; blank lines are
// ignored. Numbers are read the same in every locale.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/tavrin_utils/controller_manager.h"

namespace tavrin {

struct ControllersCommand {
    int count = 2;
    bool operator==(const ControllersCommand&) const = default;
};

struct WindowCommand {
    std::string exe;
    std::string title;
    bool operator==(const WindowCommand&) const = default;
};

struct TitleCommand {
    std::string title;
    bool operator==(const TitleCommand&) const = default;
};

struct ScreenCommand {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenCommand&) const = default;
};

struct ClientCommand {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ClientCommand&) const = default;
};

struct CursorCommand {
    int x = 0;
    int y = 0;
    bool operator==(const CursorCommand&) const = default;
};

struct KeyCommand {
    std::string name;
    bool down = false;
    bool operator==(const KeyCommand&) const = default;
};

// The fields a frame line sets for one controller; unset fields keep their
// value from earlier frames.
struct SlotFields {
    tavrinUtils::controller_desc controller = tavrinUtils::P1L;
    std::optional<uint32_t> buttons;
    std::optional<float> trigger;
    std::optional<std::array<float, 2>> joy;
    std::optional<std::array<float, 3>> pos;
    std::optional<std::array<float, 9>> rot;
    std::optional<bool> docked;
    bool operator==(const SlotFields&) const = default;
};

struct FrameCommand {
    double ms = 0.0;
    std::vector<SlotFields> controllerFields;  // one entry per controller named on the line
    bool operator==(const FrameCommand&) const = default;
};

// How an engine operation's arguments read.
enum class CallArguments {
    None,               // exit
    Index,              // setForceGame 2  (-1: none)
    IndexAndFlag,       // setEnabled 2 true
    Flag,               // setPaused true
    Integer,            // setDebugMode 1
    Number,             // setPitchOffsetVal 0.25
    IndexStyleAndPath,  // createConfigurationFile 0 1 my sheet.html  (the path is the rest of the line)
};

struct CallCommand {
    std::string operation;
    CallArguments arguments = CallArguments::None;
    int index = -1;      // Index, IndexAndFlag
    bool flag = false;   // Flag, IndexAndFlag
    int integer = 0;     // Integer
    float number = 0.0f; // Number
    int style = 0;       // IndexStyleAndPath
    std::string path;    // IndexStyleAndPath
    bool operator==(const CallCommand&) const = default;
};

using FrameScriptAction = std::variant<ControllersCommand, WindowCommand, TitleCommand, ScreenCommand,
                                       ClientCommand, CursorCommand, KeyCommand, FrameCommand, CallCommand>;

struct FrameScriptCommand {
    int line = 0;  // 1-based line of the script
    FrameScriptAction action;
    bool operator==(const FrameScriptCommand&) const = default;
};

// The engine operations a script may call, with their arguments; an empty
// result for a name that is not one of them.
std::optional<CallArguments> callArgumentsOf(const std::string& operation);

}  // namespace tavrin
