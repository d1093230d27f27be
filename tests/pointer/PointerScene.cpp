/*
 * Builds a one-game pointer setup in-process and drives it with frame scripts, reading back what
 * it prints. The constructor writes a configuration file into a temporary folder and freezes the
 * test clock at the player's base time. It then opens a read-write event file for the EventLog,
 * clears the simulated device and engine statics, loads the configuration through a ReplayHost,
 * and brings the game's window forward. play and playEvents parse a script and pass each command
 * to playOne, which returns only the lines added since the last call, using the offset kept in
 * _read. playEvents also turns lines into rel/abs events and takes the carried-in fraction off
 * each command's last rel.
 */
#include "PointerScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <fstream>
#include <sstream>

#include "engine/bindings/VectorMath.h"
#include "platform/os/MouseSettings.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin_utils/Time.h"
#include "tests/support/TempFolder.h"

namespace pointertest {

std::array<float, 9> orientation(double yawRight, double pitchUp, double rollClockwise)
{
    using tavrinMath::Vector3;
    // Yaw turns about +Y with the angle negated, so a positive yawRight turns right; roll turns
    // about -Z, so a positive roll is clockwise seen from behind.
    const Matrix3x3 yaw = Matrix3x3::rotation(static_cast<float>(-yawRight * kRadiansPerDegree), Vector3(0, 1, 0));
    const Matrix3x3 pitch = Matrix3x3::rotation(static_cast<float>(pitchUp * kRadiansPerDegree), Vector3(1, 0, 0));
    const Matrix3x3 roll =
        Matrix3x3::rotation(static_cast<float>(rollClockwise * kRadiansPerDegree), Vector3(0, 0, -1));
    const Matrix3x3 m = yaw * pitch * roll;
    std::array<float, 9> result{};
    // The nine floats are copied in Matrix3x3's own storage order, which rot() writes out
    // unchanged.
    std::copy(m.m, m.m + 9, result.begin());
    return result;
}

std::string rot(double yawRight, double pitchUp, double rollClockwise)
{
    const std::array<float, 9> m = orientation(yawRight, pitchUp, rollClockwise);
    std::string text = "rot=";
    char number[32];
    for (size_t i = 0; i < m.size(); ++i) {
        // %.9g keeps enough significant digits for each float to read back as the same float; only
        // the first number goes without a leading comma.
        std::snprintf(number, sizeof number, "%s%.9g", i == 0 ? "" : ",", static_cast<double>(m[i]));
        text += number;
    }
    return text;
}

std::vector<Move> moves(const std::vector<std::string>& lines, const std::string& kind)
{
    std::vector<Move> result;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        Move move;
        std::string what;
        // Lines are "MS KIND X Y"; a line with too few numbers or another kind is skipped, so
        // output lines other than pointer moves drop out.
        if (in >> move.ms >> what >> move.x >> move.y && what == kind)
            result.push_back(move);
    }
    return result;
}

std::string frame(double ms, const std::string& fields)
{
    char number[32];
    // %.9g prints 5 as "5" and 2.5 as "2.5"; with no fields the line is "frame 5 " plus the
    // newline.
    std::snprintf(number, sizeof number, "%.9g", ms);
    return std::string("frame ") + number + " " + fields + "\n";
}

void expectEvents(const std::vector<Event>& actual, const std::vector<Event>& expected, double tolerance,
                  const std::string& name)
{
    // ASSERT returns from this helper on a size mismatch, so the loop never indexes past the
    // shorter vector.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << name << " event " << i;
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << name << " event " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << name << " event " << i;
    }
}

PointerScene::PointerScene(const std::string& pointerBody, const std::string& gameExtras)
{
    _folder = velkarotest::makeTempFolder("velkaro-pointer");
    const std::string config = _folder + "/pointer.zvk";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // loadConfiguration reads it.
    std::ofstream(config) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list><game>"
                          << "<full_name>Pointer</full_name><exe_name>pointer.exe</exe_name>" << gameExtras
                          << "<mouse_pointer>" << pointerBody << "</mouse_pointer></game></game_list>\n";

    // The clock is frozen before anything loads, so every time read during setup gives kClockBase.
    tavrinUtils::Time::setTestClock(tavrin::FrameScriptPlayer::kClockBase);
    // "w+" lets one FILE be written through the EventLog and read back by playOne.
    _file = std::fopen((_folder + "/events.txt").c_str(), "w+");
    if (_file == nullptr)
        throw std::runtime_error("cannot create the event file");
    _log = std::make_unique<replay::EventLog>(_file);
    // The simulated device and the engine flags are process-wide, so each scene resets what an
    // earlier scene left.
    tavrin::simulatedDevice().reset();
    VelkaroEngine::_debug_mode = -1;
    // An earlier scene may have switched to the left hand.
    VelkaroEngine::_left_handed = false;
    _host = std::make_unique<replay::ReplayHost>(*_log);
    _host->loadConfiguration(config);
    _player = std::make_unique<tavrin::FrameScriptPlayer>(*_host);
    std::vector<IGame*> games = engine().getGameList();
    // The scene throws unless exactly one game with a mouse pointer loaded, so pointer() is never
    // reached on a null pointer.
    if (games.size() != 1 || static_cast<Game*>(games[0])->getMousePointer() == nullptr)
        throw std::runtime_error("the pointer game did not load");
    _game = static_cast<Game*>(games[0]);
    // This goes through play, so _read moves past whatever the window switch printed and the first
    // play() of a test returns only its own lines.
    play("window pointer.exe Game");
}

PointerScene::~PointerScene()
{
    // Teardown runs from user to used: the player works on the host, the host writes to the log,
    // and the log writes to _file, which is closed last.
    _player.reset();
    _host.reset();
    _log.reset();
    std::fclose(_file);
    velkarotest::removeFolder(_folder);
    VelkaroEngine::_debug_mode = -1;
}

std::vector<std::string> PointerScene::playOne(const tavrin::FrameScriptCommand& command)
{
    _player->play(command);
    // Flushing makes the command's lines reach the file before the read, and gives the switch from
    // writing to reading the flush it needs.
    std::fflush(_file);
    std::fseek(_file, _read, SEEK_SET);
    std::vector<std::string> lines;
    std::string line;
    // Only lines ended by '\n' are returned; text after the last newline is not.
    for (int c; (c = std::fgetc(_file)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    // _read keeps where reading stopped, and the seek to the end makes the next writes land after
    // everything already in the file.
    _read = std::ftell(_file);
    std::fseek(_file, 0, SEEK_END);
    return lines;
}

std::vector<std::string> PointerScene::play(const std::string& script)
{
    const tavrin::ParsedFrameScript parsed = tavrin::parseFrameScript(script);
    // ADD_FAILURE is non-fatal, so the commands that did parse still play.
    for (const tavrin::FrameScriptError& error : parsed.errors)
        ADD_FAILURE() << error.toString();
    std::vector<std::string> lines;
    for (const tavrin::FrameScriptCommand& command : parsed.commands) {
        std::vector<std::string> more = playOne(command);
        lines.insert(lines.end(), more.begin(), more.end());
    }
    return lines;
}

std::vector<Event> PointerScene::playEvents(const std::string& script)
{
    const tavrin::ParsedFrameScript parsed = tavrin::parseFrameScript(script);
    for (const tavrin::FrameScriptError& error : parsed.errors)
        ADD_FAILURE() << error.toString();
    std::vector<Event> result;
    for (const tavrin::FrameScriptCommand& command : parsed.commands) {
        // The fraction carried into this command's output, exactly.
        const double carryX = pointer().rem_x;
        // Both carries are taken before playOne, because the command's update replaces rem_x and
        // rem_y.
        const double carryY = pointer().rem_y;
        std::vector<Event> events;
        for (const std::string& line : playOne(command)) {
            std::istringstream in(line);
            double ms = 0.0;
            Event event;
            if ((in >> ms >> event.kind >> event.x >> event.y) && (event.kind == "rel" || event.kind == "abs"))
                events.push_back(event);
        }
        // The pointer's own output is the last relative move of a frame.
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            // Only the last rel of the command is corrected; earlier rel lines and every abs line
            // keep their printed values. Example: carry 0.3 in, printed 0.6, event 0.3.
            if (it->kind == "rel") {
                it->x -= carryX;
                it->y -= carryY;
                break;
            }
        }
        result.insert(result.end(), events.begin(), events.end());
    }
    return result;
}

velkaro::os::FakeMouseSettings& PointerScene::mouseSettings()
{
    // A dynamic_cast to a reference throws std::bad_cast if the installed settings are not the
    // fake.
    return dynamic_cast<velkaro::os::FakeMouseSettings&>(velkaro::os::mouseSettings());
}

std::vector<std::string> PointerScene::errors()
{
    return _game->getParseErrorStatus().errors;
}

}  // namespace pointertest
