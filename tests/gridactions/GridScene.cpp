/*
 * Builds the frame-script text and the in-process scene that the grid action tests replay. aimAt
 * turns a point on the screen into a P1R orientation matrix, and frames() samples a list of Steps
 * every 5 ms into frame lines through it. withCallAfter splices one call line into that stream,
 * and events() filters the lines that play() returns. GridScene writes a one-game configuration to
 * a temporary folder and resets the process-wide clock, device and engine state. It then builds
 * the log, host and player in that order and tears them down in reverse.
 */
#include "GridScene.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/bindings/VectorMath.h"
#include "platform/os/MouseSettings.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "platform/tavrin_utils/Time.h"
#include "tests/support/SceneSupport.h"
#include "tests/support/TempFolder.h"

namespace gridtest {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// The wand's field at sensitivity 1.
constexpr double kFieldWidthDegrees = 60.0;
// 33.75 is 60 times 9/16.
constexpr double kFieldHeightDegrees = 33.75;

}  // namespace

std::string onButton1(const std::string& actions)
{
    return "<binding><conditions><button>1</button></conditions><actions>" + actions + "</actions></binding>";
}

std::string aimAt(double x, double yFromTop)
{
    using tavrinMath::Vector3;
    // x of 0.5 gives no yaw and x of 1 gives 30 degrees right; yFromTop of 0 gives 16.875 degrees
    // of pitch up.
    const double yawRight = (x - 0.5) * kFieldWidthDegrees;
    const double pitchUp = (0.5 - yFromTop) * kFieldHeightDegrees;
    const Matrix3x3 yaw = Matrix3x3::rotation(static_cast<float>(-yawRight * kRadiansPerDegree), Vector3(0, 1, 0));
    const Matrix3x3 pitch = Matrix3x3::rotation(static_cast<float>(pitchUp * kRadiansPerDegree), Vector3(1, 0, 0));
    const Matrix3x3 m = yaw * pitch;
    std::string text = "P1R rot=";
    char number[32];
    for (int i = 0; i < 9; ++i) {
        // %.9g keeps enough digits for a float to read back unchanged; every number but the first
        // is preceded by a comma.
        std::snprintf(number, sizeof number, "%s%.9g", i == 0 ? "" : ",", static_cast<double>(m.m[i]));
        text += number;
    }
    return text;
}

std::string frames(const std::vector<Step>& steps, int endMs, int fromMs)
{
    std::ostringstream script;
    for (int ms = fromMs; ms <= endMs; ms += 5) {
        Step now{0, false};
        // The last listed step whose ms has come wins, so steps should be in time order; before
        // any of them the button is up and the aim centred.
        for (const Step& step : steps) {
            if (ms >= step.ms)
                now = step;
        }
        script << "frame " << ms << " P1L buttons=" << (now.button1 ? 0x20 : 0) << " " << aimAt(now.x, now.y)
               << "\n";
    }
    return script.str();
}

std::string withCallAfter(const std::vector<Step>& steps, int atMs, const std::string& call, int endMs)
{
    // The second part starts at atMs + 5 so that the frame at atMs is not played twice.
    return frames(steps, atMs) + "call " + call + "\n" + frames(steps, endMs, atMs + 5);
}

std::vector<std::string> events(const std::vector<std::string>& lines, const std::vector<std::string>& words)
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string ms;
        std::string word;
        // Lines with fewer than two fields are skipped.
        if (!(in >> ms >> word))
            continue;
        for (const std::string& wanted : words) {
            if (word == wanted) {
                found.push_back(line);
                break;
            }
        }
    }
    return found;
}

GridScene::GridScene(const std::string& gameBody, std::FILE* out)
{
    _folder = velkarotest::makeTempFolder("velkaro-grid");
    const std::string config = _folder + "/grid.zvk";
    std::ofstream(config) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list><game>"
                          << "<full_name>Grid</full_name><exe_name>grid.exe</exe_name>" << gameBody
                          << "</game></game_list>\n";

    // Process-wide state that an earlier scene may have changed.
    tavrinUtils::Time::setTestClock(tavrin::FrameScriptPlayer::kClockBase);
    tavrin::simulatedDevice().reset();
    velkarotest::resetEngineState();

    _log = std::make_unique<replay::EventLog>(out);
    _host = std::make_unique<replay::ReplayHost>(*_log);
    _host->loadConfiguration(config);
    _player = std::make_unique<tavrin::FrameScriptPlayer>(*_host);
    const std::vector<IGame*> games = engine().getGameList();
    // The test needs exactly the one game from the written file.
    if (games.size() != 1)
        throw std::runtime_error("the grid game did not load");
    _game = static_cast<Game*>(games[0]);
    play("window grid.exe Grid");
}

GridScene::~GridScene()
{
    // The player was built on the host and the host on the log, so they are released in the
    // reverse order.
    _player.reset();
    _host.reset();
    _log.reset();
    velkarotest::removeFolder(_folder);
    VelkaroEngine::_debug_mode = -1;
}

velkaro::os::FakeMouseSettings& GridScene::mouseSettings()
{
    // A reference dynamic_cast throws std::bad_cast if the installed settings are not the fake
    // ones.
    return dynamic_cast<velkaro::os::FakeMouseSettings&>(velkaro::os::mouseSettings());
}

std::vector<std::string> GridScene::play(const std::string& script)
{
    return velkarotest::playCapturingStdout(*_player, script);
}

}  // namespace gridtest
