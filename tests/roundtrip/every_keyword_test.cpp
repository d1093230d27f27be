// One configuration with every action and condition keyword of the engine,
// played through velkaro-replay: it loads without an error or warning text,
// the script runs to its end, and the events of every kind show up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/roundtrip/EngineSnapshot.h"
#include "tests/roundtrip/ProgramRun.h"

namespace roundtrip {
namespace {

const std::string kConfiguration = "tests/roundtrip/configs/every_keyword.zvk";

// The classes the engine made for the actions ("aN") or conditions ("cN") of
// the snapshot's bindings.
std::set<std::string> kinds(const std::vector<std::string>& snapshot, char which) {
    const std::regex pattern(std::string("^g[0-9]+ b[0-9]+ ") + which + "[0-9]+: ([A-Za-z]+)");
    std::set<std::string> result;
    std::smatch match;
    for (const std::string& line : snapshot)
        if (std::regex_search(line, match, pattern)) result.insert(match[1]);
    return result;
}

TEST(EveryKeyword, TheConfigurationReadsEveryKeywordWithoutAnyText) {
    const std::vector<std::string> snapshot = engineSnapshot(sourcePath(kConfiguration));
    // 32 action keywords and 11 condition keywords, one class each.
    EXPECT_EQ(kinds(snapshot, 'a').size(), 32u) << testing::PrintToString(kinds(snapshot, 'a'));
    EXPECT_EQ(kinds(snapshot, 'c').size(), 11u) << testing::PrintToString(kinds(snapshot, 'c'));
    for (const std::string& line : snapshot) {
        EXPECT_EQ(line.find(" error: "), std::string::npos) << line;
        EXPECT_EQ(line.find(" warning: "), std::string::npos) << line;
    }
    EXPECT_NE(std::find(snapshot.begin(), snapshot.end(), "g0 has_error: 0"), snapshot.end());
}

TEST(EveryKeyword, AFrameScriptPlaysThroughItAndEveryKindOfEventHappens) {
    const ProgramResult run = replay(sourcePath("tests/roundtrip/scripts/every_keyword.script"), sourcePath(kConfiguration));
    ASSERT_EQ(run.status, 0) << testing::PrintToString(run.err);
    EXPECT_TRUE(run.err.empty()) << testing::PrintToString(run.err);

    std::set<std::string> events;  // "key p", "click", "wheel", ...
    for (const std::string& line : run.out) {
        const std::size_t first = line.find(' ');
        if (first == std::string::npos) continue;
        const std::size_t second = line.find(' ', first + 1);
        const std::string what = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        events.insert(what);
        if (what == "key") events.insert("key " + line.substr(second + 1, line.find(' ', second + 1) - second - 1));
    }
    struct Expected {
        const char* event;
        const char* cause;
    };
    const Expected expected[] = {
        {"active", "the game comes to the front"},
        {"key w", "button"},
        {"key e", "repeated key"},
        {"key left_shift", "delayed key with automatic off"},
        {"key h", "typed string"},
        {"click", "mouse buttons and the click grid"},
        {"wheel", "mouse wheel and the action grid"},
        {"abs", "wand pointer"},
        {"rel", "pointer modes and spin view"},
        {"key up", "joystick condition"},
        {"key a", "joystick key set"},
        {"key p", "point gesture"},
        {"key t", "tilt gesture"},
        {"key v", "velocity gesture"},
        {"key k", "binding check"},
        {"key m", "mouse enabled"},
        {"key x", "key press condition"},
        {"key d", "distance to the base"},
        {"key z", "distance between the controllers"},
        {"key g", "binding group"},
        {"key f2", "key grid"},
        {"vibrate", "grid cell change"},
        {"filter", "adjust filter"},
        {"osk", "on-screen keyboard"},
    };
    for (const Expected& e : expected) EXPECT_TRUE(events.count(e.event)) << e.event << " (" << e.cause << ")";

    // Every key that went down is up again when the run ends.
    std::map<std::string, bool> down;
    for (const std::string& line : run.out) {
        char name[64];
        int press = 0;
        int release = 0;
        if (std::sscanf(line.c_str(), "%*s key %63s %d %d", name, &press, &release) == 3) {
            if (press) down[name] = true;
            if (release) down[name] = false;
        }
    }
    for (const auto& [name, held] : down) EXPECT_FALSE(held) << name;
}

}  // namespace
}  // namespace roundtrip
