// Opening and saving a configuration in the editor changes nothing the engine
// does with it and drops nothing the user wrote. Each file is saved with
// velkaro-resave, and the saved file saved again; then:
// - the second save gives the same bytes as the first;
// - the engine's view of the file (games, bindings in run order, conditions,
//   actions, pointers, joystick configurations, reader texts) is the same;
// - a frame script played through both gives the same events and the same
//   reader texts;
// - every element, attribute, comment, processing instruction and piece of
//   character data of the file is in the saved file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/roundtrip/EngineSnapshot.h"
#include "tests/roundtrip/LineDiff.h"
#include "tests/roundtrip/ProgramRun.h"
#include "tests/roundtrip/WrittenContent.h"
#include "xml/LibxmlDocument.h"

namespace roundtrip {
namespace {

const char* const kExercise = "tests/roundtrip/scripts/exercise.script";

struct SavedFileCase {
    const char* file;  // in the source tree
    // The script's first lines, which bring the game to the front; then the
    // scripts, in order.
    const char* start;
    std::vector<const char*> scripts = {kExercise};
};

void PrintTo(const SavedFileCase& c, std::ostream* out) { *out << c.file; }

class SavedFile : public testing::TestWithParam<SavedFileCase> {};

TEST_P(SavedFile, TheEngineDoesTheSameAndNothingWrittenIsLost) {
    const SavedFileCase& c = GetParam();
    TempFolder once;
    TempFolder twice;
    const std::string original = sourcePath(c.file);
    // The engine names a game's configuration after its file.
    const std::string name = std::filesystem::path(original).filename();
    const std::string saved = once.file(name);
    const ProgramResult first = resave(original, saved);
    ASSERT_EQ(first.status, 0) << testing::PrintToString(first.err);
    const ProgramResult second = resave(saved, twice.file(name));
    ASSERT_EQ(second.status, 0) << testing::PrintToString(second.err);
    EXPECT_EQ(readTextFile(twice.file(name)), readTextFile(saved));

    const std::vector<std::string> before = engineSnapshot(original);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(lineDiff(before, engineSnapshot(saved)), std::vector<std::string>{});

    const std::string script = once.file("script");
    {
        std::ofstream out(script);
        out << c.start << "\n";
        for (const char* part : c.scripts) out << readTextFile(sourcePath(part));
    }
    const ProgramResult eventsBefore = replay(script, original);
    const ProgramResult eventsAfter = replay(script, saved);
    ASSERT_EQ(eventsBefore.status, 0) << testing::PrintToString(eventsBefore.err);
    ASSERT_EQ(eventsAfter.status, 0) << testing::PrintToString(eventsAfter.err);
    EXPECT_EQ(lineDiff(eventsBefore.out, eventsAfter.out), std::vector<std::string>{});
    EXPECT_EQ(lineDiff(eventsBefore.err, eventsAfter.err), std::vector<std::string>{});

    EXPECT_EQ(lineDiff(writtenContent(original), writtenContent(saved)), std::vector<std::string>{});
}

const SavedFileCase kCases[] = {
    // The corpus: every keyword of the format.
    {"tests/editor_model/corpus/actions.zvk", "window actions.exe Actions"},
    {"tests/editor_model/corpus/conditions.zvk", "window conditions.exe Conditions"},
    {"tests/editor_model/corpus/game_information.zvk", "window shooter.exe Shooter"},
    {"tests/editor_model/corpus/grids.zvk", "window strategy.exe Strategy"},
    {"tests/editor_model/corpus/kept_from_file.zvk", "window kept.exe Kept"},
    {"tests/editor_model/corpus/key_grid.zvk", "window oldstrategy.exe Old Strategy"},
    {"tests/editor_model/corpus/pointers_and_joysticks.zvk", "window pointers.exe Pointers"},
    {"tests/roundtrip/configs/edge_cases.zvk", "window edge.exe Edge"},
    {"tests/roundtrip/configs/every_keyword.zvk", "# the script brings the game to the front",
     {"tests/roundtrip/scripts/every_keyword.script"}},
    {"tests/roundtrip/configs/game_mode_other_type.zvk", "window adventure.exe Adventure"},
    {"tests/roundtrip/configs/reordered.zvk", "window reordered.exe Reordered"},
    {"tests/roundtrip/configs/unreadable_words.zvk", "window words.exe Words"},
    // Written by hand, one kind of construct each.
    {"tests/roundtrip/handwritten/read_as_the_engine.zvk", "window engineway.exe Engine Way",
     {kExercise, "tests/roundtrip/scripts/hands_apart.script"}},
    {"tests/roundtrip/handwritten/engine_readings.zvk", "window readings.exe Readings"},
    {"tests/roundtrip/handwritten/run_order.zvk", "window runorder.exe Run Order"},
    {"tests/roundtrip/handwritten/groups_and_blocks.zvk", "window blocks.exe Blocks"},
    {"tests/roundtrip/handwritten/game_modes.zvk", "call setPreferredFPSMode 2\nwindow shared.exe Shared"},
    {"tests/roundtrip/handwritten/key_grids.zvk", "window keygrids.exe Key Grids"},
    {"tests/roundtrip/handwritten/kept_as_written.zvk", "window kept.exe Kept"},
    {"tests/roundtrip/handwritten/refused_keys.zvk", "window refused.exe Refused"},
};

INSTANTIATE_TEST_SUITE_P(Files, SavedFile, testing::ValuesIn(kCases));

std::string declarations(const std::string& prefix, unsigned count) {
    std::string text;
    for (unsigned i = 0; i < count; ++i) text += " " + prefix + std::to_string(i) + "=\"urn:" + std::to_string(i) + "\"";
    return text;
}

// Files at the readers' limits, which a save would take beyond them if it
// added to them what it adds to others, and values that escaping would make
// longer than a reader takes: each is saved, the saved file saves to the same
// bytes, and the engine reads and plays both alike.
TEST(SavedFileAtTheLimits, ReadsBackAndPlaysAlike) {
    const std::string game =
        "<game><full_name>Limits</full_name><exe_name>limits.exe</exe_name><binding><name>b</name>"
        "<conditions><button>1</button></conditions><actions><key>a</key></actions></binding></game>";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"as many root attributes as a reader takes",
         "<game_list" + declarations("a", tavrinXML::maxAttributesPerElement()) + ">" + game + "</game_list>"},
        {"one namespace declaration fewer in scope than a reader takes",
         "<game_list" + declarations("xmlns:p", tavrinXML::maxNamespacesInScope() - 1) + ">" + game + "</game_list>"},
        {"a 2 MB single-quoted value of double quotes",
         "<game_list><game_notes v='" + std::string(2'000'000, '"') + "'/>" + game + "</game_list>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string original = folder.file("original.zvk");
        std::ofstream(original, std::ios::binary) << c.text;
        const std::string saved = folder.file("limits.zvk");
        const ProgramResult first = resave(original, saved);
        ASSERT_EQ(first.status, 0) << testing::PrintToString(first.err);
        const ProgramResult second = resave(saved, folder.file("twice.zvk"));
        ASSERT_EQ(second.status, 0) << testing::PrintToString(second.err);
        EXPECT_EQ(readTextFile(folder.file("twice.zvk")), readTextFile(saved));

        const std::string script = folder.file("script");
        std::ofstream(script) << "window limits.exe Limits\n" << readTextFile(sourcePath(kExercise));
        const ProgramResult eventsBefore = replay(script, original);
        const ProgramResult eventsAfter = replay(script, saved);
        ASSERT_EQ(eventsAfter.status, 0) << testing::PrintToString(eventsAfter.err);
        EXPECT_FALSE(eventsAfter.out.empty());
        EXPECT_EQ(lineDiff(eventsBefore.out, eventsAfter.out), std::vector<std::string>{});
        EXPECT_EQ(lineDiff(eventsBefore.err, eventsAfter.err), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace roundtrip
