// Opening and saving a configuration in the editor must not change what the
// engine does with it. Each file is loaded into the engine before and after
// velkaro-resave, and the two engine views (games, bindings, conditions,
// actions, reader texts) and the events of a frame script played through both
// are compared. Where the editor changes a file on purpose, the case names
// the change: exactly those lines differ, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "tests/roundtrip/EngineSnapshot.h"
#include "tests/roundtrip/LineDiff.h"
#include "tests/roundtrip/ProgramRun.h"

namespace roundtrip {
namespace {

struct RoundTripCase {
    const char* file;    // in the source tree
    const char* window;  // the script's first line: brings the game to the front
    // Played after the window line.
    const char* script = "tests/roundtrip/scripts/exercise.script";
    // The deliberate changes, as lineDiff(before, after) gives them.
    std::vector<std::string> engineChanges = {};
    std::vector<std::string> eventChanges = {};
    // The error and warning texts that velkaro-replay prints.
    std::vector<std::string> readerTextChanges = {};
    // When the saved file runs the bindings in another order: the names of
    // the first game's bindings in run order after saving. The bindings are
    // then compared regardless of their order.
    std::vector<std::string> bindingOrder = {};
};

// "gN bM..." lines belong to binding M of game N.
bool isBindingLine(const std::string& line, std::size_t& indexEnd) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos || line.compare(space, 2, " b") != 0) return false;
    indexEnd = space + 2;
    while (indexEnd < line.size() && std::isdigit(static_cast<unsigned char>(line[indexEnd]))) ++indexEnd;
    return indexEnd > space + 2;
}

// The snapshot with each binding's lines kept together but the bindings in a
// fixed order of their own (their indices dropped).
std::vector<std::string> withBindingsInAnyOrder(const std::vector<std::string>& lines) {
    std::vector<std::string> rest;
    std::map<std::string, std::vector<std::string>> blocks;  // game -> binding blocks
    std::string current;
    for (const std::string& line : lines) {
        std::size_t indexEnd = 0;
        if (isBindingLine(line, indexEnd)) {
            const std::string game = line.substr(0, line.find(' '));
            const std::string unnumbered = game + " b" + line.substr(indexEnd);
            if (line[indexEnd] == ':') blocks[game].emplace_back();
            blocks[game].back() += unnumbered + "\n";
        } else {
            rest.push_back(line);
        }
    }
    for (auto& [game, list] : blocks) {
        std::sort(list.begin(), list.end());
        for (const std::string& block : list) rest.push_back(block);
    }
    return rest;
}

// The names of the first game's bindings in run order.
std::vector<std::string> bindingNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        std::size_t indexEnd = 0;
        if (line.rfind("g0 ", 0) == 0 && isBindingLine(line, indexEnd) && line.compare(indexEnd, 3, ": [") == 0)
            names.push_back(line.substr(indexEnd + 3, line.find("] group") - indexEnd - 3));
    }
    return names;
}

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.file; }

const std::string kCorpus = "tests/editor_model/corpus/";

class CorpusRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CorpusRoundTrip, EngineSeesTheSameGameAfterTheEditorSavesIt) {
    const RoundTripCase& c = GetParam();
    TempFolder folder;
    const std::string original = sourcePath(c.file);
    // Saved under the same file name: the engine names a game's configuration
    // after its file.
    const std::string saved = folder.file(std::filesystem::path(original).filename());
    const ProgramResult resaved = resave(original, saved);
    ASSERT_EQ(resaved.status, 0) << testing::PrintToString(resaved.err);

    const std::vector<std::string> before = engineSnapshot(original);
    const std::vector<std::string> after = engineSnapshot(saved);
    ASSERT_FALSE(before.empty());
    if (c.bindingOrder.empty()) {
        EXPECT_EQ(lineDiff(before, after), c.engineChanges);
    } else {
        EXPECT_EQ(lineDiff(withBindingsInAnyOrder(before), withBindingsInAnyOrder(after)), c.engineChanges);
        EXPECT_EQ(bindingNames(after), c.bindingOrder);
        EXPECT_NE(bindingNames(before), c.bindingOrder);
    }

    const std::string script = folder.file("script");
    {
        std::ofstream out(script);
        out << c.window << "\n" << readTextFile(sourcePath(c.script));
    }
    const ProgramResult eventsBefore = replay(script, original);
    const ProgramResult eventsAfter = replay(script, saved);
    ASSERT_EQ(eventsBefore.status, 0) << testing::PrintToString(eventsBefore.err);
    ASSERT_EQ(eventsAfter.status, 0) << testing::PrintToString(eventsAfter.err);
    EXPECT_FALSE(eventsBefore.out.empty());
    EXPECT_EQ(lineDiff(eventsBefore.out, eventsAfter.out), c.eventChanges);
    EXPECT_EQ(lineDiff(eventsBefore.err, eventsAfter.err), c.readerTextChanges);
}

const RoundTripCase kCases[] = {
    {.file = "tests/editor_model/corpus/actions.zvk", .window = "window actions.exe Actions"},
    {.file = "tests/editor_model/corpus/conditions.zvk", .window = "window conditions.exe Conditions"},
    {.file = "tests/editor_model/corpus/game_information.zvk", .window = "window shooter.exe Shooter"},
    {.file = "tests/editor_model/corpus/grids.zvk", .window = "window strategy.exe Strategy"},
    {.file = "tests/editor_model/corpus/kept_from_file.zvk", .window = "window kept.exe Kept"},
    {.file = "tests/editor_model/corpus/pointers_and_joysticks.zvk", .window = "window pointers.exe Pointers"},
    // A key grid is saved as an action grid of key actions: the grid's key
    // is released in the frame it is pressed instead of three frames later.
    {.file = "tests/editor_model/corpus/key_grid.zvk",
     .window = "window oldstrategy.exe Old Strategy",
     .engineChanges = {"- g0 b0 a0: KeyGridAction [Action]", "+ g0 b0 a0: ActionGridAction [Action]"},
     .eventChanges = {"- 12360 key a 0 1", "+ 12330 key a 0 1", "- 12660 key a 0 1", "+ 12630 key a 0 1",
                      "- 12960 key a 0 1", "+ 12930 key a 0 1", "- 13260 key a 0 1", "+ 13230 key a 0 1"}},
    // The game mode of a game whose type is not fps is not saved: freelook
    // (2) reads back as mouselook (1).
    {.file = "tests/roundtrip/configs/game_mode_other_type.zvk",
     .window = "window adventure.exe Adventure",
     .engineChanges = {"- g0 mode: 2", "+ g0 mode: 1"}},
    // Quick bindings are saved as bindings, the game level before the binding
    // groups, joystick configurations before bindings: the run order changes,
    // the bindings do not.
    {.file = "tests/roundtrip/configs/reordered.zvk",
     .window = "window reordered.exe Reordered",
     .bindingOrder = {"In group", "Last", "Quick two", "Quick one", "First", "", "", "", ""}},
    {.file = "tests/roundtrip/configs/edge_cases.zvk", .window = "window edge.exe Edge"},
    {.file = "tests/roundtrip/configs/every_keyword.zvk",
     .window = "# the script brings the game to the front",
     .script = "tests/roundtrip/scripts/every_keyword.script",
     // Its key grid, as in key_grid.zvk.
     .engineChanges = {"- g0 b2 a0: KeyGridAction [Action]", "+ g0 b2 a0: ActionGridAction [Action]"},
     .eventChanges = {"+ 1270 key f2 0 1", "- 1300 key f2 0 1", "+ 14830 key f2 0 1", "- 14860 key f2 0 1"}},
    // Words the reader reports but that change nothing are not saved (an
    // unknown filter, condition or action keyword), so their texts go.
    {.file = "tests/roundtrip/configs/unreadable_words.zvk",
     .window = "window words.exe Words",
     .engineChanges = {"- g0 error: ERROR: unknown button condition action argument \"sometimes\"\\n",
                       "- g0 error: ERROR: unknown condition type \"wiggle_gesture\"\\n",
                       "- g0 error: ERROR: unknown action type \"dance\"\\n"},
     .readerTextChanges = {"- ERROR: unknown button condition action argument \"sometimes\"",
                           "- ERROR: unknown condition type \"wiggle_gesture\"",
                           "- ERROR: unknown action type \"dance\""}},
};

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRoundTrip, testing::ValuesIn(kCases));

}  // namespace
}  // namespace roundtrip
