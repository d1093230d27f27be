// A game with one mouse pointer, run in-process the way velkaro-replay runs
// it: the replay host (simulated device, fake window system and mouse
// settings, printing output handler with a virtual cursor), a frame-script
// player, and the event lines ("MS rel DX DY", "MS abs X Y", ...) collected
// from a private temporary file. Also helpers that write controller
// orientations as frame-script fields.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/os/FakeMouseSettings.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"

namespace pointertest {

// The rotation matrix of a controller turned yawRight degrees to the right,
// then pitched pitchUp degrees up, then rolled rollClockwise degrees
// clockwise as seen from behind.
std::array<float, 9> orientation(double yawRight, double pitchUp = 0.0, double rollClockwise = 0.0);
// The same as a frame-script field: "rot=...".
std::string rot(double yawRight, double pitchUp = 0.0, double rollClockwise = 0.0);

// One pointer event line.
struct Move {
    double ms = 0.0;
    double x = 0.0;
    double y = 0.0;
};

// The moves of one kind ("rel" or "abs") among event lines, in order.
std::vector<Move> moves(const std::vector<std::string>& lines, const std::string& kind);

// A pointer event: "abs" with the position, or "rel" with the motion: for
// the pointer's own output of a frame, the value sent less the fraction the
// pointer carried in from the frame before.
struct Event {
    std::string kind;
    double x = 0.0;
    double y = 0.0;
};

// Pointer events for the expectations: an absolute position, a motion, and
// no motion at all.
inline Event abs(double x, double y) { return {"abs", x, y}; }
inline Event rel(double x, double y = 0.0) { return {"rel", x, y}; }
inline const Event kStill{"rel", 0, 0};

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Mouselook pixels per degree at sensitivity 1: 20 pixels per view unit, 1.3
// units per degree of gain, 7/15 of a unit per degree and gain.
constexpr double kLook = 20.0 * 1.3 * 7.0 / 15.0;

// The pointer hand P1R turned as rot() says, with further fields after it.
inline std::string p1r(double yaw, double pitch = 0.0, double roll = 0.0, const std::string& more = "")
{
    return "P1R " + rot(yaw, pitch, roll) + more;
}
inline std::string p1r(double yaw, double pitch, const std::string& more) { return p1r(yaw, pitch, 0.0, more); }

// "frame MS " followed by the fields (for example "P1R " + rot(10)).
std::string frame(double ms, const std::string& fields = "");

// Compares events with a tolerance (the event lines carry four decimals).
void expectEvents(const std::vector<Event>& actual, const std::vector<Event>& expected, double tolerance,
                  const std::string& name);

class PointerScene {
public:
    // A game "Pointer" for pointer.exe whose mouse_pointer element holds the
    // given children; gameExtras are further children of the game element.
    // The game's window comes to the front (no frame is played yet).
    explicit PointerScene(const std::string& pointerBody, const std::string& gameExtras = "");
    ~PointerScene();
    PointerScene(const PointerScene&) = delete;
    PointerScene& operator=(const PointerScene&) = delete;

    // Plays frame-script lines (failing the test on unreadable ones) and
    // returns the event lines printed meanwhile.
    std::vector<std::string> play(const std::string& script);
    // Plays them and returns the pointer events, in order.
    std::vector<Event> playEvents(const std::string& script);

    Game& game() { return *_game; }
    MousePointer& pointer() { return *_game->getMousePointer(); }
    VelkaroEngine& engine() { return _host->engine(); }
    velkaro::os::FakeMouseSettings& mouseSettings();
    const _tavrinAllControllerData& heldFrame() const { return _player->heldFrame(); }
    // The parse errors of the game.
    std::vector<std::string> errors();

private:
    // Plays one command; returns the lines it printed.
    std::vector<std::string> playOne(const tavrin::FrameScriptCommand& command);

    std::string _folder;
    std::FILE* _file = nullptr;
    long _read = 0;
    std::unique_ptr<replay::EventLog> _log;
    std::unique_ptr<replay::ReplayHost> _host;
    std::unique_ptr<tavrin::FrameScriptPlayer> _player;
    Game* _game = nullptr;
};

}  // namespace pointertest
