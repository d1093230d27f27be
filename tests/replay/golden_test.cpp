// velkaro-replay as a whole: configurations and a script in, event lines,
// error texts and the exit status out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ReplayProcess.h"
#include "tests/support/TempFolder.h"

namespace replay_test {
namespace {

// One run: the listed configurations follow the script on the command line, the script text goes
// to a file, and output, error lines and status are compared.
struct GoldenCase {
    const char* name;
    std::vector<std::string> configs;  // files under tests/replay/cases/
    // In the cases, a frame line sets the time that later output carries and may set fields such
    // as buttons, trigger, joy and docked for P1L or P1R; call lines carry the latest frame's
    // time.
    const char* script;
    const char* out;                   // standard output, exactly
    // Lines of standard error; a line ending in "..." only has to begin with
    // the text before it.
    std::vector<std::string> err;
    // 0 when the script played; 2 when the program refused a line, an option or a file.
    int status;
};

// gtest prints a case through this, by its name alone, in failure messages.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// Titles are found by polling: a title set at 0 is still unseen at 500 and at 1000, and is seen at
// 1005, more than 1000 ms after the look at 0; the change after that is seen at 2010. With debug
// mode on, a forced game prints a line for each new foreground window until setForceGame -1
// releases it.
const GoldenCase kGoldenCases[] = {
    {"DefaultGameForAProgramWithoutAGame", {"games.zvk"},
     "window files Files\n"
     "frame 0\n"
     "window shooter Main Menu\n"
     "frame 5\n"
     "window files Files\n"
     "frame 10\n",
     "0 active Desktop\n"
     "5 active Shooter\n"
     "10 active Desktop\n",
     {}, 0},

    {"MatchingTitlePicksItsGameAtOnce", {"games.zvk"},
     "window shooter Level Editor - map01\n"
     "frame 0\n",
     "0 active Shooter Editor\n", {}, 0},

    {"NewTitleIsSeenByThePollAfterMoreThan1000Ms", {"games.zvk"},
     "window shooter Main Menu\n"
     "frame 0\n"
     "title Level Editor - map01\n"
     "frame 500\n"
     "frame 1000\n"
     "frame 1005\n"
     "title Main Menu\n"
     "frame 2005\n"
     "frame 2010\n",
     "0 active Shooter\n"
     "1005 active Shooter Editor\n"
     "2010 active Shooter\n",
     {}, 0},

    {"ForcedGameHoldsUntilReleasedWithMinusOne", {"games.zvk"},
     "window shooter Main Menu\n"
     "frame 0\n"
     "call setDebugMode 1\n"
     "call setForceGame 2\n"
     "window files Files\n"
     "frame 5\n"
     "window shooter Main Menu\n"
     "frame 10\n"
     "call setForceGame -1\n"
     "frame 15\n",
     "0 active Shooter\n"
     "New foreground window detected but a game is being forced\n"
     "New foreground window detected but a game is being forced\n"
     "10 active Shooter\n",
     {}, 0},

    {"EnablingTheDefaultGameLeavesAForcedGameInPlay", {"games.zvk"},
     "window shooter Main Menu\n"
     "frame 0\n"
     "call setForceGame 0\n"
     "call setDebugMode 1\n"
     "call setEnabled 2 true\n"
     "frame 5\n"
     "window files Files\n"
     "frame 10\n"
     "call setForceGame -1\n"
     "frame 15\n",
     "0 active Shooter\n"
     "New foreground window detected but a game is being forced\n"
     "NO GAME FOUND, USING DEFAULT GAME\n"
     "10 active Desktop\n",
     {}, 0},

    {"GameIndexesFollowTheGameListNewestFileFirst", {"games.zvk", "racer.zvk"},
     "call setDebugMode 0\n"
     "call setActiveGame 0\n"
     "call setActiveGame 1\n"
     "call setActiveGame 4\n",
     "# GAME CHANGED TO Racer\n"
     "# GAME CHANGED TO Shooter\n"
     "# GAME CHANGED TO Everywhere\n",
     {}, 0},

    {"GameOfAProgramIsTheOneEnabledLast", {"same_program.zvk"},
     "window tool Main\n"
     "frame 0\n"
     "call setEnabled 2 false\n"
     "window tool Main\n"
     "frame 5\n"
     "call setEnabled 2 true\n"
     "window tool Main\n"
     "frame 10\n"
     "call setEnabled 0 false\n"
     "call setEnabled 0 true\n"
     "window tool Main\n"
     "frame 15\n"
     "call setEnabled 1 true\n"
     "window tool Main\n"
     "frame 20\n"
     "call exclusivelyEnableGame 1\n"
     "window tool Main\n"
     "frame 25\n",
     "0 active Tool C\n"
     "5 active Tool B\n"
     "10 active Tool C\n"
     "15 active Tool A\n"
     "25 active Tool B\n",
     {}, 0},

    {"BindingsRunFromTheFilesLastBlocksKeepingTheirOrder", {"order.zvk"},
     "window order Order\n"
     "frame 0\n"
     "frame 5 P1L buttons=0x20 joy=0.7,0.7\n"
     "frame 10 P1L buttons=0 joy=0,0\n",
     "0 active Order\n"
     "5 key g 1 0\n5 key f 1 0\n5 key e 1 0\n5 key d 1 0\n5 key up 1 0\n5 key right 1 0\n"
     "5 key b 1 0\n5 key c 1 0\n5 key a 1 0\n"
     "10 key g 0 1\n10 key f 0 1\n10 key e 0 1\n10 key d 0 1\n10 key up 0 1\n10 key right 0 1\n"
     "10 key b 0 1\n10 key c 0 1\n10 key a 0 1\n",
     {}, 0},

    {"NameFindsTheBindingThatRunsFirstAndGroupsLetGoInRunOrder", {"order.zvk"},
     "window order Order\n"
     "frame 0\n"
     "frame 5 P1L buttons=0x40\n"
     "frame 10\n"
     "frame 15 P1L buttons=0\n"
     "frame 20\n"
     "frame 25 P1L buttons=0x08\n"
     "frame 30\n"
     "frame 35 P1L buttons=0\n"
     "frame 40\n"
     "frame 45 P1L buttons=0x10\n"
     "frame 50 P1L trigger=1\n"
     "frame 55 P1L trigger=0 buttons=0\n",
     "0 active Order\n"
     "5 key h 1 0\n"
     "15 key h 0 1\n"
     "25 key i 1 0\n"
     "30 key j 1 0\n"
     "35 key i 0 1\n"
     "40 key j 0 1\n"
     "45 key l 1 0\n"
     "45 key k 1 0\n"
     "50 key l 0 1\n"
     "50 key k 0 1\n",
     {}, 0},

    // Both holders of the name block the third binding of the name; the
    // binding of another name goes on pressing.
    {"ExclusiveHoldsOfANameLetItsOtherBindingsActOnlyOnShortPresses", {"order.zvk"},
     "window order Order\n"
     "frame 0\n"
     "frame 10 P1R buttons=0x20\n"
     "frame 60 P1R buttons=0\n"
     "frame 65\n"
     "frame 200 P1R buttons=0x20\n"
     "frame 455\n"
     "frame 460\n"
     "frame 1200 P1R buttons=0\n"
     "frame 1205\n"
     "frame 1220\n",
     "0 active Order\n"
     "10 key p 1 0\n"
     "60 key p 0 1\n"
     "60 key o 1 0\n"
     "65 key o 0 1\n"
     "200 key p 1 0\n"
     "455 key n 1 0\n"
     "455 key m 1 0\n"
     "1200 key p 0 1\n"
     "1205 key n 0 1\n"
     "1205 key m 0 1\n",
     {}, 0},

    // Once for the foreground change, once for the first title poll.
    {"GameThatNeedsANewerSchemaIsNeverTheDefault", {"newer_schema.zvk"},
     "call setDebugMode 0\n"
     "window files Files\n"
     "frame 0\n",
     "NO GAME FOUND, USING DEFAULT GAME\n"
     "NO DEFAULT GAME FOUND!!\n"
     "NO GAME FOUND, USING DEFAULT GAME\n"
     "NO DEFAULT GAME FOUND!!\n",
     {}, 0},

    {"DockingBothPausesAndUndockingOneResumes", {"games.zvk"},
     "window shooter Main Menu\n"
     "frame 0\n"
     "frame 5 P1L docked=1\n"
     "frame 10 P1R docked=1\n"
     "frame 15\n"
     "frame 20 P1L docked=0\n",
     "0 active Shooter\n"
     "10 paused 1\n"
     "20 paused 0\n",
     {}, 0},

    {"ChordPausesPastTheTriggerThresholdAndSurvivesUndocking", {},
     "frame 0 P1L buttons=0x01 trigger=0.2 P1R buttons=0x01 trigger=0.2\n"
     "frame 5 P1L trigger=0.25 P1R trigger=0.25\n"
     "frame 10\n"
     "frame 15 P1L buttons=0 P1R buttons=0\n"
     "frame 20 P1L docked=1\n"
     "frame 25 P1L docked=0\n"
     "frame 30 P1L buttons=0x01 P1R buttons=0x01\n",
     "5 paused 1\n"
     "30 paused 0\n",
     {}, 0},

    {"ChordPauseEndsByDockingAndUndocking", {},
     "frame 0 P1L buttons=0x01 trigger=1 P1R buttons=0x01 trigger=1\n"
     "frame 5 P1L buttons=0 trigger=0 P1R buttons=0 trigger=0\n"
     "frame 10 P1L docked=1 P1R docked=1\n"
     "frame 15 P1R docked=0\n",
     "0 paused 1\n"
     "15 paused 0\n",
     {}, 0},

    {"EngineRunsOnlyWithTwoActiveControllers", {"games.zvk"},
     "window shooter Main Menu\n"
     "controllers 1\n"
     "frame 0 P1L docked=1 P1R docked=1\n"
     "controllers 2\n"
     "frame 5\n",
     "0 active Shooter\n"
     "5 paused 1\n",
     {}, 0},

    {"CallsCarryTheTimeOfTheLatestFrame", {},
     "call setPaused true\n"
     "frame 12.5\n"
     "call setPaused false\n",
     "0 paused 1\n"
     "12.5 paused 0\n",
     {}, 0},

    {"ParseErrorsGoToStandardErrorAsTheyStand", {"broken.zvk"},
     "window broken_game Broken\n"
     "frame 0\n",
     "0 active Broken Game\n",
     {"Game::parseGame: unknown controller_manager_mode \"3P2C\"",
      "ERROR: unknown condition type \"squeeze\"",
      "ERROR: unknown action type \"explode\""},
     0},

    {"UnreadableLinesAreReportedAndNothingIsPlayed", {"games.zvk"},
     "window shooter Main Menu\n"
     "frame 0\n"
     "jump\n"
     "frame 5 P9Z buttons=1\n"
     "frame 10\n"
     "frame 3\n",
     "",
     {"velkaro-replay: line 3: ...", "velkaro-replay: line 4: ...", "velkaro-replay: line 6: ..."}, 2},

    {"LinesTheLoadedGamesCannotTakeAreScriptErrors", {"games.zvk"},
     "window shooter Main Menu\n"
     "frame 0\n"
     "key not_a_key down\n"
     "call setEnabled -1 true\n"
     "call setForceGame 4\n"
     "call launchMissiles\n"
     "call setEnabled 3 false\n",
     "",
     {"velkaro-replay: line 3: ...", "velkaro-replay: line 4: ...", "velkaro-replay: line 5: ...",
      "velkaro-replay: line 6: ..."},
     2},
};

// Chord example: both controllers hold button 0x01 with a trigger of 0.2 and nothing happens; at
// 0.25 the run pauses at 5. Docking and undocking one controller does not end that pause; pressing
// the chord again at 30 does.
class Golden : public ::testing::TestWithParam<GoldenCase> {};

// The line counts must match before any line is compared, so an extra or a missing line fails at
// once and prints the whole text.
void expectLines(const std::string& text, const std::vector<std::string>& expected) {
    const std::vector<std::string> actual = lines(text);
    ASSERT_EQ(actual.size(), expected.size()) << text;
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string& want = expected[i];
        if (want.size() >= 3 && want.compare(want.size() - 3, 3, "...") == 0)
            EXPECT_EQ(actual[i].substr(0, want.size() - 3), want.substr(0, want.size() - 3)) << text;
        else
            EXPECT_EQ(actual[i], want) << text;
    }
}

TEST_P(Golden, PrintsTheExpectedEvents) {
    const GoldenCase& c = GetParam();
    // runReplay swaps "{script}" for the path of the file that holds the case's script; the
    // configurations follow in the order they are listed.
    std::vector<std::string> arguments{"--script", "{script}"};
    for (const std::string& config : c.configs) arguments.push_back(casePath(config));

    // No standard input is given, so the script file is the only source of lines.
    const ReplayResult result = runReplay(arguments, {}, c.script);

    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(result.out, c.out);
    expectLines(result.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Replay, Golden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

TEST(ReplayInput, StandardInputPlaysLikeAScriptFile) {
    const std::string script = "window shooter Main Menu\nframe 0\nframe 5 P1L docked=1 P1R docked=1\n";
    const ReplayResult fromFile = runReplay({"--script", "{script}", casePath("games.zvk")}, {}, script);
    // The same script goes once through a file and once through standard input; both runs must
    // print the same events.
    const ReplayResult fromInput = runReplay({casePath("games.zvk")}, script);

    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, "0 active Shooter\n5 paused 1\n");
    EXPECT_EQ(fromInput.out, fromFile.out);
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* errStart;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class Usage : public ::testing::TestWithParam<UsageCase> {};

// Only the start of standard error is checked, with rfind at 0 as a prefix test. The
// EmptyScriptName text ends with a newline, so it fixes that whole first line.
TEST_P(Usage, FailsWithStatus2AndSaysWhy) {
    const UsageCase& c = GetParam();
    // The input holds a playable line, so the failure can only come from the arguments.
    const ReplayResult result = runReplay(c.arguments, "frame 0\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind(c.errStart, 0), 0u) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Replay, Usage,
    ::testing::Values(UsageCase{"UnknownOption", {"--verbose"}, "velkaro-replay: unknown option \"--verbose\""},
                      UsageCase{"ScriptWithoutFile", {"--script"}, "velkaro-replay: --script needs a file name"},
                      UsageCase{"EmptyScriptName", {"--script", ""},
                                "velkaro-replay: --script needs a file name (it is empty)\n"},
                      UsageCase{"MissingScript", {"--script", "/nonexistent/velkaro.script"},
                                "velkaro-replay: cannot read the script /nonexistent/velkaro.script"},
                      UsageCase{"MissingConfiguration", {"/nonexistent/velkaro.zvk"},
                                "velkaro-replay: cannot read the configuration /nonexistent/velkaro.zvk"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// Paths on which the system finds no file, each with the reason given for it.
struct RefusedPath {
    const char* name;
    // The configuration test skips a case whose path is empty.
    std::string path;
    // An empty reason means the file must read and play.
    std::string reason;
};

std::vector<RefusedPath> unreachablePaths(const velkarotest::TempFolder& folder) {
    // The two links point at each other, so resolving either one never ends; create_symlink makes
    // the first one before its target exists.
    const std::string loop = folder.path() + "/loop";
    std::filesystem::create_symlink(loop + "-back", loop);
    std::filesystem::create_symlink(loop, loop + "-back");
    // Appending /x to a plain file's path puts a file where a folder must be.
    return {
        {"loop of links", loop,
         "The file cannot be reached: its path goes through a loop of symbolic links, or through too many of them."},
        {"name too long", folder.path() + "/" + std::string(300, 'n') + ".zvk",
         "The file's name or path is longer than the system allows."},
        {"below a file", folder.write("plain.zvk", "<game_list/>") + "/x",
         "The file cannot be reached: a part of its path is a file, not a folder."},
    };
}

// A configuration the engine cannot read (it would only log it and go on
// without its games) is named with the reason, the editor's words for it, and
// nothing is played; one that reads, errors and all, is played.
TEST(ReplayConfigurations, UnreadableOnesAreNamedWithTheReasonAndNothingIsPlayed) {
    velkarotest::TempFolder folder("velkaro-replay-configurations");
    const std::string notXml = folder.write("notes.zvk", "Shooter: fire on the trigger\n");
    const std::string folderNamedLikeAFile = folder.path() + "/x.zvk";
    // A folder whose name looks like a configuration file.
    std::filesystem::create_directory(folderNamedLikeAFile);
    const std::string locked = folder.write("locked.zvk", "<game_list/>");
    // With no permissions at all, the file cannot be opened by a user who is not the superuser.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const bool readsAnything = geteuid() == 0;  // the superuser reads a file without permissions
    const std::string script = "window shooter Main Menu\nframe 0\n";
    const std::string huge = folder.write("huge.zvk", "<game_list>");
    // One byte over 64 MiB: 67108865 bytes against the 67108864 named in the reason; the extension
    // is filled with zero bytes.
    std::filesystem::resize_file(huge, 64 * 1024 * 1024 + 1);
    std::string manyNodes = "<game_list>\n<game>";
    for (int i = 0; i < 250000; ++i) manyNodes += "<a/><b/>";
    manyNodes = folder.write("nodes.zvk", manyNodes + "</game></game_list>\n");

    std::vector<RefusedPath> cases = {
        {"not XML", notXml,
         "The file is not a well-formed XML document: line 1, column 1: Start tag expected, '<' not found."},
        {"empty", folder.write("empty.zvk", ""),
         "The file is not a well-formed XML document: line 1, column 1: Document is empty."},
        {"folder", folderNamedLikeAFile, "This is a folder, not a file."},
        {"missing", folder.path() + "/missing.zvk", "The file does not exist."},
        {"no permission", readsAnything ? std::string() : locked, "The file cannot be read (no permission)."},
        {"over the size limit", huge,
         "The file is longer than the limit of 67108864 bytes (64 MiB) for one configuration file."},
        {"over the node limit", manyNodes,
         "The file holds more than the limit of 500000 nodes (elements, attributes, texts, comments and the like); "
         "the parser stopped on line 2."},
        {"good", casePath("games.zvk"), ""},  // no reason: the file reads
    };
    // The unreachable paths go through the same checks as the cases above.
    for (RefusedPath& unreachable : unreachablePaths(folder)) cases.push_back(std::move(unreachable));
    for (const auto& c : cases) {
        // The no-permission case has an empty path when run as the superuser, and is skipped.
        if (c.path.empty()) continue;
        const ReplayResult run = runReplay({"--script", "{script}", c.path}, {}, script);
        // A readable file plays: status 0, nothing on standard error, and its game made active at
        // 0.
        if (c.reason.empty()) {
            EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
            EXPECT_EQ(run.err, "") << c.name;
            EXPECT_EQ(run.out, "0 active Shooter\n") << c.name;
        } else {
            EXPECT_EQ(run.status, 2) << c.name;
            // Standard error is exactly one line: the path as given, then the reason.
            EXPECT_EQ(run.err, "velkaro-replay: cannot read the configuration " + c.path + ": " + c.reason + "\n")
                << c.name;
            EXPECT_EQ(run.out, "") << c.name;
        }
    }

    // Every file that cannot be read is named, in the order given.
    const ReplayResult run =
        runReplay({"--script", "{script}", notXml, casePath("games.zvk"), folderNamedLikeAFile}, {}, script);
    EXPECT_EQ(run.status, 2);
    const std::vector<std::string> named = lines(run.err);
    ASSERT_EQ(named.size(), 2u) << run.err;
    EXPECT_EQ(named[0].rfind("velkaro-replay: cannot read the configuration " + notXml + ": ", 0), 0u) << run.err;
    EXPECT_EQ(named[1], "velkaro-replay: cannot read the configuration " + folderNamedLikeAFile +
                            ": This is a folder, not a file.");
    EXPECT_EQ(run.out, "");
}

// A script is read whole before anything is played, up to 16 MiB with lines
// of up to 65536 bytes; one that cannot be read, or is over a limit, is named
// with the reason and nothing is played.
TEST(ReplayScript, OneThatCannotBeReadIsNamedWithTheReasonAndNothingIsPlayed) {
    velkarotest::TempFolder folder("velkaro-replay-scripts");
    const std::string played = "call setPaused true\n";
    // The played line, then comment lines up to `size` bytes.
    const auto withCommentsUpTo = [&played](std::size_t size) {
        std::string text = played;
        while (text.size() < size) {
            // Each comment line holds at most 1024 bytes with its newline, and a lone remaining
            // byte becomes a bare newline, since a comment needs at least two. Example: played is
            // 20 bytes, so for a size of 1050 one line of 1024 is added, then "#xxxx" and its
            // newline fill the last 6.
            const std::size_t line = std::min<std::size_t>(1024, size - text.size());
            text += line == 1 ? std::string("\n") : "#" + std::string(line - 2, 'x') + "\n";
        }
        return text;
    };
    // 16 MiB, the script size limit.
    const std::size_t limit = 16777216;
    // A # and 65535 x make 65536 bytes, exactly the line limit without its newline; one more x
    // goes over.
    const std::string longestLine = "#" + std::string(65535, 'x');

    // /dev/zero never ends and holds no newline, so its first line reaches the line limit before
    // the file reaches the size limit.
    std::vector<RefusedPath> cases = {
        {"folder", folder.path(), "This is a folder, not a file."},
        {"missing", folder.path() + "/missing.script", "The file does not exist."},
        {"endless", "/dev/zero", "Line 1 is longer than the limit of 65536 bytes for one line."},
        {"line over the limit", folder.write("long-line.script", played + longestLine + "x\n"),
         "Line 2 is longer than the limit of 65536 bytes for one line."},
        {"last line over the limit", folder.write("long-end.script", played + longestLine + "x"),
         "Line 2 is longer than the limit of 65536 bytes for one line."},
        {"over the limit", folder.write("huge.script", withCommentsUpTo(limit + 1)),
         "The script is longer than the limit of 16777216 bytes (16 MiB)."},
        {"line at the limit", folder.write("longest-line.script", played + longestLine + "\n"), ""},
        {"at the limit", folder.write("largest.script", withCommentsUpTo(limit)), ""},
    };
    for (RefusedPath& unreachable : unreachablePaths(folder)) cases.push_back(std::move(unreachable));
    for (const auto& c : cases) {
        // No standard input is given; the script comes only from the path.
        const ReplayResult run = runReplay({"--script", c.path});
        if (c.reason.empty()) {
            EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
            EXPECT_EQ(run.out, "0 paused 1\n") << c.name;
        } else {
            EXPECT_EQ(run.status, 2) << c.name;
            EXPECT_EQ(run.err, "velkaro-replay: cannot read the script " + c.path + ": " + c.reason + "\n") << c.name;
            EXPECT_EQ(run.out, "") << c.name;
        }
    }

    // Standard input the same, named as such.
    const ReplayResult run = runReplay({}, played + longestLine + "x");
    // With no --script, the error names "standard input" where a path would stand.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "velkaro-replay: cannot read the script from standard input: Line 2 is longer than the limit "
                       "of 65536 bytes for one line.\n");
}

// A FIFO is read until its writer closes it, however slowly the lines come;
// then the script plays.
TEST(ReplayScript, AFifoPlaysOnceItsWriterCloses) {
    velkarotest::TempFolder folder("velkaro-replay-fifo");
    const std::string fifo = folder.path() + "/script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The writer opens the FIFO only after the reader does, then sends lines slowly, so the
    // program has to wait for end of file before it plays.
    std::thread writer([&fifo] {
        // Waits for the reader without blocking for good when none comes.
        int fd = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Opening a FIFO for writing with O_NONBLOCK fails until some reader has it open, so the
        // loop polls every 10 ms and gives up after 60 s instead of blocking for good.
        while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If no reader came by the deadline, the thread ends without writing anything.
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, 0);
        // Blocking mode has just been restored; the lines then go out 100 ms apart, each write
        // blocking as a normal write would.
        for (const char* line : {"call setPaused true\n", "frame 5\n", "call setPaused false\n"}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // A failed write stops the writing, but the descriptor is still closed below.
            if (::write(fd, line, std::strlen(line)) < 0) break;
        }
        ::close(fd);
    });
    // runReplay returns only after the child exits, which needs the writer to close first; join
    // then waits for the thread to finish.
    const ReplayResult run = runReplay({"--script", fifo});
    writer.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0 paused 1\n5 paused 0\n");
    EXPECT_EQ(run.err, "");
}

TEST(ReplayHelp, PrintsTheUsageAndSucceeds) {
    for (const char* option : {"--help", "-h"}) {
        // The configuration does not exist, yet status 0 is expected, so help must be answered
        // before any configuration is read.
        const ReplayResult result = runReplay({option, "/nonexistent/velkaro.zvk"});
        EXPECT_EQ(result.status, 0) << option;
        EXPECT_EQ(result.out.rfind("usage: velkaro-replay [--script FILE] [--] [CONFIG.zvk...]\n", 0), 0u) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

// The demo that "make run" plays (with the default configuration that ships)
// loads without error texts, rests while the runtime starts, draws a circle
// with the pointer that ends where it began, and walks through keys, clicks,
// game selection by window and title and both kinds of pause.
TEST(Demo, PlaysCleanly) {
    const ReplayResult result =
        runReplay({"--script", sourcePath("resources/demo/demo.script"), sourcePath("resources/demo/demo.zvk"),
                   sourcePath("resources/configs/desktop.zvk")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");

    // The milestones must appear in this order, with any number of other lines between them.
    const std::vector<std::string> milestones{"0 active Desktop",      "4000 active Demo Game",
                                              "6500 key space 1 0",    "7300 paused 1",
                                              "7700 paused 0",         "8800 active Demo Game Level Editor",
                                              "8810 key delete 1 0",   "9000 paused 1",
                                              "9200 paused 0",         "9500 click 1 0"};
    size_t next = 0;
    // The index moves on only when a line equals the next milestone, so one that is missing or out
    // of order leaves next short.
    for (const std::string& line : lines(result.out))
        if (next < milestones.size() && line == milestones[next]) ++next;
    // min keeps the index in range when every milestone was found.
    EXPECT_EQ(next, milestones.size()) << "missing or out of order: " << milestones[std::min(next, milestones.size() - 1)]
                                       << "\n" << result.out;

    // Nothing but the start-up's game and pointer before 4 s; the circle's
    // relative moves add up to nothing; no key follows the first click (on a
    // display a click may give Velkaro's own window the keyboard focus).
    double dx = 0, dy = 0;
    int moves = 0;
    bool clicked = false;
    for (const std::string& line : lines(result.out)) {
        std::istringstream fields(line);
        int ms = 0;
        std::string kind;
        // Each line splits into its millisecond time and its kind; rel lines then give two
        // numbers.
        fields >> ms >> kind;
        // Before 4000 ms only active, abs and rel lines may appear.
        if (ms < 4000) {
            EXPECT_TRUE(kind == "active" || kind == "abs" || kind == "rel") << line;
        }
        // Once a click has been seen, clicked stays true, so any later key line fails.
        clicked = clicked || kind == "click";
        EXPECT_FALSE(clicked && kind == "key") << line;
        if (kind != "rel")
            continue;
        double x = 0, y = 0;
        fields >> x >> y;
        dx += x;
        dy += y;
        // Only nonzero moves count toward the 40 needed; zero moves add nothing to the sums either
        // way.
        moves += (x != 0 || y != 0) ? 1 : 0;
    }
    EXPECT_GE(moves, 40);
    // Sums within 5 of zero show that the circle ends close to where it began.
    EXPECT_NEAR(dx, 0, 5);
    EXPECT_NEAR(dy, 0, 5);
}

}  // namespace
}  // namespace replay_test
