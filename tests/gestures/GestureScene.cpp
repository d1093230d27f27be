/*
 * Builds the text that gesture tests feed to velkaro-replay's machinery, and runs that machinery
 * inside the test process. The builders nest: game elements go into configuration, bindings into a
 * game body, and rot, pos and frame turn poses into frame-script lines. replay writes the
 * configuration to a temporary folder, plays the script with game.exe already in front, and
 * captures everything printed on standard output. keyLines and keyAndLockLines then pick out the
 * lines a test compares.
 */
#include "GestureScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <sstream>

#include "engine/bindings/VectorMath.h"
#include "engine/core/VelkaroEngine.h"
#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "tools/replay/EventLog.h"
#include "tests/support/SceneSupport.h"
#include "tests/support/TempFolder.h"
#include "tools/replay/ReplayHost.h"

namespace gesturetest {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// %.9g keeps up to nine significant digits, enough for a float to read back exactly, so pose
// matrices pass through the script without rounding; 20000 prints as 20000, not 2e+04.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// An event line of a key: a time, then "key".
bool isKeyLine(const std::string& line)
{
    // A line that does not start with a number fails the first extraction and is never a key line,
    // whatever follows.
    std::istringstream in(line);
    double ms = 0.0;
    std::string what;
    return static_cast<bool>(in >> ms >> what) && what == "key";
}

bool isLockLine(const std::string& line)
{
    // Matched anywhere in the line, so any prefix the log writes before it is allowed.
    return line.find("TiltGestureCondition::test: ") != std::string::npos;
}

}  // namespace

std::string configuration(const std::vector<std::string>& games)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list>";
    for (const std::string& g : games)
        text += g;
    return text + "</game_list>\n";
}

std::string game(const std::string& fullName, const std::string& exeName, const std::string& body)
{
    return "<game><full_name>" + fullName + "</full_name><exe_name>" + exeName + "</exe_name>" + body + "</game>";
}

std::string testGame(const std::string& body) { return game("Test", "game.exe", body); }

std::string globalGame(const std::string& body) { return game("Global", "globalZVK", body); }

std::string binding(const std::string& condition, const std::string& key)
{
    return velkarotest::keyBinding(condition, key);
}

std::array<float, 9> orientation(double yawRight, double pitchUp, double rollClockwise)
{
    using tavrinMath::Vector3;
    // The yaw angle is negated so that a positive yawRight turns right, and roll is taken about -Z
    // so that a positive rollClockwise is clockwise seen from behind.
    const Matrix3x3 yaw = Matrix3x3::rotation(static_cast<float>(-yawRight * kRadiansPerDegree), Vector3(0, 1, 0));
    const Matrix3x3 pitch = Matrix3x3::rotation(static_cast<float>(pitchUp * kRadiansPerDegree), Vector3(1, 0, 0));
    const Matrix3x3 roll =
        Matrix3x3::rotation(static_cast<float>(rollClockwise * kRadiansPerDegree), Vector3(0, 0, -1));
    const Matrix3x3 m = yaw * pitch * roll;
    std::array<float, 9> result{};
    std::copy(m.m, m.m + 9, result.begin());
    return result;
}

std::string rot(double yawRight, double pitchUp, double rollClockwise)
{
    const std::array<float, 9> m = orientation(yawRight, pitchUp, rollClockwise);
    std::string text = "rot=";
    for (size_t i = 0; i < m.size(); ++i)
        text += (i == 0 ? "" : ",") + number(m[i]);
    return text;
}

std::string pos(double x, double y, double z) { return "pos=" + number(x) + "," + number(y) + "," + number(z); }

std::string frame(double ms, const std::string& fields) { return "frame " + number(ms) + " " + fields + "\n"; }

ReplayRun replay(const std::string& configurationText, const std::string& script)
{
    velkarotest::TempFolder folder("velkaro-gestures");
    const std::string path = folder.write("test.zvk", configurationText);
    // The window line puts game.exe in front before the script's first line; a parse error fails
    // the test, but the run still plays parsed.commands.
    const tavrin::ParsedFrameScript parsed = tavrin::parseFrameScript("window game.exe Test\n" + script);
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.errors.front().toString());

    // These are process-wide statics, so they are reset here; otherwise a left-handed swap from an
    // earlier test would carry into this one.
    VelkaroEngine::_debug_mode = -1;
    VelkaroEngine::_left_handed = false;

    ReplayRun run;
    // Flushed first so that output buffered before the capture does not land in this run's lines.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    {
        replay::EventLog log(stdout);
        replay::ReplayHost host(log);
        tavrin::FrameScriptPlayer player(host);
        run.parseTexts = host.loadConfiguration(path);
        host.applyReservedGames();
        player.play(parsed.commands);
        host.exitEngine();
        std::fflush(stdout);
    }
    run.lines = velkarotest::splitLines(testing::internal::GetCapturedStdout());
    return run;
}

std::vector<std::string> keyLines(const ReplayRun& run)
{
    std::vector<std::string> found;
    for (const std::string& line : run.lines) {
        if (isKeyLine(line))
            found.push_back(line);
    }
    return found;
}

std::vector<std::string> keyAndLockLines(const ReplayRun& run)
{
    std::vector<std::string> found;
    for (const std::string& line : run.lines) {
        if (isKeyLine(line) || isLockLine(line))
            found.push_back(line);
    }
    return found;
}

}  // namespace gesturetest
