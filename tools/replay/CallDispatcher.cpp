/*
 * Maps a script call's operation name to an engine action through a fixed table, each row saying
 * whether its INDEX must name a game, may be -1, or is ignored. check() tests the name and index
 * against the engine's current game list and builds the error text. call() looks the row up again,
 * turns the index into an IGame pointer and runs the row's function. The createConfigurationFile
 * row has no function, so call() sends it to writeBindingSheet, the only path that can report a
 * failure; call() expects check() to have accepted the command against the same game list.
 */
#include "tools/replay/CallDispatcher.h"

#include <vector>

#include "engine/core/IGame.h"
#include "engine/core/VelkaroEngine.h"

namespace replay {
namespace {

using tavrin::CallCommand;

// What an operation's INDEX may be.
enum class GameArgument {
    None,        // the operation takes no game
    GameOrNone,  // -1 or a game's index
    Game,        // a game's index
};

// One table row: the script name, how INDEX is checked and resolved, and the function that acts; a
// null function marks an operation that call() handles itself.
struct Operation {
    const char* name;
    GameArgument game;
    // The game is null for -1 and for operations that take none.
    void (*apply)(VelkaroEngine& engine, IGame* game, const CallCommand& call);
};

// Rows are matched by exact, case-sensitive name in table order. Each function reads only the
// command field it needs (flag, integer or number), and setForceGame passes the raw index rather
// than the resolved game.
constexpr Operation kOperations[] = {
    {"setForceGame", GameArgument::GameOrNone,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setForceGame(c.index); }},
    {"setActiveGame", GameArgument::GameOrNone, [](VelkaroEngine& e, IGame* g, const CallCommand&) { e.setActiveGame(g); }},
    {"setDefaultGame", GameArgument::GameOrNone,
     [](VelkaroEngine& e, IGame* g, const CallCommand&) { e.setDefaultGame(g); }},
    {"setGlobalGame", GameArgument::GameOrNone, [](VelkaroEngine& e, IGame* g, const CallCommand&) { e.setGlobalGame(g); }},
    {"exclusivelyEnableGame", GameArgument::GameOrNone,
     [](VelkaroEngine& e, IGame* g, const CallCommand&) { e.exclusivelyEnableGame(g); }},
    {"setEnabled", GameArgument::Game, [](VelkaroEngine&, IGame* g, const CallCommand& c) { g->setEnabled(c.flag); }},
    {"setLeftHanded", GameArgument::None, [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setLeftHanded(c.flag); }},
    {"setPaused", GameArgument::None, [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setPaused(c.flag); }},
    {"setAutoGameSelect", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setAutoGameSelect(c.flag); }},
    {"setInvertDualAnalogPitch", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setInvertDualAnalogPitch(c.flag); }},
    {"setPreferredFPSMode", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setPreferredFPSMode(c.integer); }},
    {"setDebugMode", GameArgument::None, [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setDebugMode(c.integer); }},
    {"setPitchOffsetVal", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setPitchOffsetVal(c.number); }},
    {"setWandSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setWandSensitivityMultiplier(c.number); }},
    {"setMouselookSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setMouselookSensitivityMultiplier(c.number); }},
    {"setFreelookSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setFreelookSensitivityMultiplier(c.number); }},
    {"setFreelookMouselookSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setFreelookMouselookSensitivityMultiplier(c.number); }},
    {"setDualAnalogMouselookSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setDualAnalogMouselookSensitivityMultiplier(c.number); }},
    {"setDualAnalogJoystickSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setDualAnalogJoystickSensitivityMultiplier(c.number); }},
    {"setHybridMouselookSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setHybridMouselookSensitivityMultiplier(c.number); }},
    {"setHybridFreelookSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setHybridFreelookSensitivityMultiplier(c.number); }},
    {"setAkimboMouselookSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setAkimboMouselookSensitivityMultiplier(c.number); }},
    {"setAkimboFreelookSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setAkimboFreelookSensitivityMultiplier(c.number); }},
    {"setGestureSensitivityMultiplier", GameArgument::None,
     [](VelkaroEngine& e, IGame*, const CallCommand& c) { e.setGestureSensitivityMultiplier(c.number); }},
    {"exit", GameArgument::None, [](VelkaroEngine& e, IGame*, const CallCommand&) { e.exit(); }},
    // Made by CallDispatcher::call itself, which reports the result.
    {"createConfigurationFile", GameArgument::Game, nullptr},
};

// A linear scan that returns null when no row has the name; check() reports that case and call()
// ignores it.
const Operation* findOperation(const std::string& name) {
    for (const Operation& operation : kOperations)
        if (name == operation.name) return &operation;
    return nullptr;
}

}  // namespace

std::string CallDispatcher::check(const CallCommand& call) const {
    const Operation* operation = findOperation(call.operation);
    if (operation == nullptr) return "unknown call operation \"" + call.operation + "\"";
    // Operations without a game accept any index, since it is never read.
    if (operation->game == GameArgument::None) return {};

    const int count = static_cast<int>(_engine.getGameList().size());
    const bool needsGame = operation->game == GameArgument::Game;
    // The lower bound is 0 for Game and -1 for GameOrNone. With three games loaded, Game accepts 0
    // to 2 and GameOrNone accepts -1 to 2, so an index of 3 or -2 falls through to the message.
    if (call.index >= (needsGame ? 0 : -1) && call.index < count) return {};

    // With no games the range would read "0 to -1", so an empty list gets its own wording.
    const std::string games = count == 0 ? "no game is loaded" : "0 to " + std::to_string(count - 1);
    const std::string expected = needsGame ? call.operation + " needs a game's index, " + games
                                           : "expected -1 (none) or a game's index, " + games;
    return "bad game index \"" + std::to_string(call.index) + "\": " + expected;
}

std::string CallDispatcher::call(const CallCommand& call) {
    const Operation* operation = findOperation(call.operation);
    if (operation == nullptr) return {};
    IGame* game = nullptr;
    // Only a non-negative index is looked up; -1 and operations without a game leave the pointer
    // null.
    if (operation->game != GameArgument::None && call.index >= 0) {
        const std::vector<IGame*> games = _engine.getGameList();
        // An index past the end of the current list drops the call without a message.
        if (call.index >= static_cast<int>(games.size())) return {};
        game = games[static_cast<std::size_t>(call.index)];
    }
    // A Game operation never runs with a null game, so setEnabled and the binding sheet can
    // dereference it.
    if (operation->game == GameArgument::Game && game == nullptr) return {};
    // Only createConfigurationFile has no function, and its result is the one failure call() can
    // return.
    if (operation->apply == nullptr) return writeBindingSheet(*game, call);
    operation->apply(_engine, game, call);
    return {};
}

std::string CallDispatcher::writeBindingSheet(IGame& game, const CallCommand& call) {
    // The path and resources folder are copied into local strings because createConfigurationFile
    // takes mutable char pointers.
    std::string path = call.path;
    std::string resources = _resources_path;
    if (game.createConfigurationFile(call.style, path.data(), resources.data(), true)) return {};
    return "cannot write the binding sheet \"" + call.path + "\"";
}

}  // namespace replay
