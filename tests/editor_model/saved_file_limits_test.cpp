// A save writes a file that the readers take back, or refuses before it
// writes anything: the parts it makes larger than they were read (the root's
// schema attributes and namespace declarations, quoted values, the layout)
// stay within the readers' limits.
#include "GameFileSupport.h"
#include "ModelTestSupport.h"

#include "editor/model/GameFileWriter.h"
#include "xml/LibxmlDocument.h"

#include <functional>

using namespace velkaro::editor;
using modeltest::gamePointers;
using modeltest::loadGames;
using modeltest::readFile;
using modeltest::TempFolder;
using Part = tavrinXML::ReadProblem::Part;

namespace {

// Returns the saved bytes, so that cases can search them and compare two saves byte for byte.
std::string save(const std::vector<std::unique_ptr<EditorGame>>& games, const std::string& path) {
    std::string error;
    EXPECT_TRUE(saveGameConfigurationFile(gamePointers(games), path, error)) << error;
    return readFile(path);
}

// The attributes of the game element as the editor's reader gives them.
tavrinXML::AttributeList gameAttributes(const std::string& path) {
    // Reads with the document reader, not the game loader, so the attributes come as the reader
    // gives them. The list is empty when the root has no child named game.
    ReadDocument document;
    std::string error;
    EXPECT_TRUE(readDocument(path, document, error)) << error;
    for (const tavrinXML::Node* child : document.root->children) {
        if (child->name == "game") return child->attributes;
    }
    return {};
}

// Builds count attributes. For example, prefix "a" and count 2 give ` a0="urn:0" a1="urn:1"`, and
// with prefix "xmlns:p" each attribute is a namespace declaration.
std::string attributes(const std::string& prefix, unsigned count) {
    std::string text;
    for (unsigned i = 0; i < count; ++i) text += " " + prefix + std::to_string(i) + "=\"urn:" + std::to_string(i) + "\"";
    return text;
}

const char* const kGame = "<full_name>Limits</full_name><exe_name>limits.exe</exe_name>";

TEST(SavedFileLimits, FilesWithinTheLimitsSaveToFilesThatReadBack) {
    // The limits come from the reader, so the cases sit at its edges whatever values it holds.
    const unsigned attributeLimit = tavrinXML::maxAttributesPerElement();
    const unsigned scopeLimit = tavrinXML::maxNamespacesInScope();
    // Two million double quotes in a single-quoted value. Written between double quotes, each of
    // them would need escaping, so the case expects the single quotes to be kept.
    const std::string manyQuotes(2'000'000, '"');
    const struct {
        const char* name;
        std::string original;
        // Whether the save is expected to add xsi:schemaLocation. It is false where the root's
        // attributes or the game's scope leave no room for what the save adds.
        bool schemaAttributesAdded;
        // A text the first save must hold, such as the first original attribute, which shows the
        // attributes were kept. An empty text is always found.
        std::string savedPart;  // in the saved file
    } cases[] = {
        {"a root with as many attributes as a reader takes",
         "<game_list" + attributes("a", attributeLimit) + "><game>" + kGame + "</game></game_list>", false,
         " a0=\"urn:0\""},
        {"a root with room for the three schema attributes",
         "<game_list" + attributes("a", attributeLimit - 3) + "><game>" + kGame + "</game></game_list>", true, ""},
        {"a game in the scope of one namespace declaration fewer than the limit",
         "<game_list><game" + attributes("xmlns:p", scopeLimit - 1) + ">" + kGame + "</game></game_list>", false,
         " xmlns:p0=\"urn:0\""},
        {"a game in the scope of as many as leave room for the two the save declares",
         "<game_list><game" + attributes("xmlns:p", scopeLimit - 2) + ">" + kGame + "</game></game_list>", true, ""},
        {"a long single-quoted value of double quotes",
         "<game_list><game v='" + manyQuotes + "'>" + kGame + "</game></game_list>", true, "v='" + manyQuotes + "'"},
        {"a long value of closing angle brackets",
         "<game_list><game v=\"" + std::string(3'000'000, '>') + "\">" + kGame + "</game></game_list>", true,
         "v=\">>>"},
        {"both quotes in a value", "<game_list><game v='\"&apos;\"'>" + std::string(kGame) + "</game></game_list>",
         true, "v='\"&apos;\"'"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes the same three files, each overwriting those of the case before.
        const std::string original = folder.write("original.zvk", c.original);
        const std::string once = save(loadGames(original), folder.file("once.zvk"));
        // Where the original leaves no room, the save is expected to add nothing rather than write
        // a file the reader would refuse.
        EXPECT_EQ(once.find("xsi:schemaLocation=") != std::string::npos, c.schemaAttributesAdded);
        EXPECT_NE(once.find(c.savedPart), std::string::npos);
        const auto games = loadGames(folder.file("once.zvk"));
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(games[0]->getFullName(), "Limits");
        // The game's attributes must read back the same as in the original, even where their
        // quoting changed in the save.
        EXPECT_EQ(gameAttributes(folder.file("once.zvk")), gameAttributes(original));
        EXPECT_EQ(save(games, folder.file("twice.zvk")), once);
    }
}

// A game_list root holding one game, which `fill` fills.
std::unique_ptr<tavrinXML::Node> gameList(const std::function<void(tavrinXML::Node& game)>& fill) {
    // The root owns the tree, and fill works on the game element added under it.
    auto root = std::make_unique<tavrinXML::Node>("game_list");
    fill(*root->addChild("game"));
    return root;
}

// Each case builds its tree directly, so it can pass a limit that the reader would have refused in
// a file. Every case writes over target.zvk.
TEST(SavedFileLimits, ADocumentBeyondALimitIsRefusedBeforeAnythingIsWritten) {
    // One byte more than the reader's limit for a text.
    const std::string tooLongText(tavrinXML::maxLength(Part::Text) + 1, 't');
    const struct {
        const char* name;
        std::function<void(tavrinXML::Node& game)> fill;
        std::string reason;
    } cases[] = {
        {"too many attributes",
         [](tavrinXML::Node& game) {
             // i runs from 0 up to the limit inclusive, so the element gets limit + 1 attributes.
             // Were the limit 4, for example, a0 to a4 would give five.
             for (unsigned i = 0; i <= tavrinXML::maxAttributesPerElement(); ++i)
                 game.attributes.emplace_back("a" + std::to_string(i), "x");
         },
         "the element <game> would have " + std::to_string(tavrinXML::maxAttributesPerElement() + 1) +
             " attributes, more than the limit of " + std::to_string(tavrinXML::maxAttributesPerElement()) +
             " for one element"},
        {"too many namespace declarations in scope",
         [](tavrinXML::Node& game) {
             tavrinXML::Node* inner = game.addChild("inner");
             // Odd i declares on game and even i on inner, so neither element alone reaches the
             // limit. The xmlns on deepest then puts limit + 1 declarations in its scope, which is
             // counted over the nesting.
             for (unsigned i = 0; i < tavrinXML::maxNamespacesInScope(); ++i)
                 (i % 2 ? game : *inner).attributes.emplace_back("xmlns:p" + std::to_string(i), "urn:x");
             inner->addChild("deepest", "x")->attributes.emplace_back("xmlns", "urn:y");
         },
         "the element <deepest> would be in the scope of " + std::to_string(tavrinXML::maxNamespacesInScope() + 1) +
             " namespace declarations"},
        {"nested too deep",
         [](tavrinXML::Node& game) {
             // game_list is at level 1 and game at level 2. Were the limit 4, the loop would add g
             // at levels 3, 4 and 5, and 5 is one level too deep.
             tavrinXML::Node* node = &game;
             for (unsigned level = 2; level <= tavrinXML::maxElementDepth(); ++level) node = node->addChild("g");
         },
         "the element <g> would be nested " + std::to_string(tavrinXML::maxElementDepth() + 1) + " levels deep"},
        {"a start tag too long",
         [](tavrinXML::Node& game) {
             // The value alone is as long as the tag limit, so the element name, the attribute
             // name, the equals sign and the quotes carry the start tag past it.
             game.attributes.emplace_back("v", std::string(tavrinXML::maxLength(Part::Tag), 'v'));
         },
         "the start tag of the element <game> would be "},
        {"a text too long", [&](tavrinXML::Node& game) { game.addChild("full_name", tooLongText); },
         "a text in the element <full_name> would be " + std::to_string(tooLongText.size()) + " bytes long"},
        {"a comment too long",
         [&](tavrinXML::Node& game) { game.addChild("#comment", tooLongText); },
         "a comment in the element <game> would be "},
        {"a file too large",
         [](tavrinXML::Node& game) {
             const std::string text(1024 * 1024, 'x');
             // Texts of 1 MiB, one more than the number that fits in the limit. Were the limit 4
             // MiB, i would run from 0 to 4 and give 5 MiB of text alone.
             for (std::size_t i = 0; i <= tavrinXML::maxFileBytes() / text.size(); ++i) game.addChild("description", text);
         },
         "the file would be larger than the limit of " + std::to_string(tavrinXML::maxFileBytes()) + " bytes"},
        // Each element laid out on a line of its own after a text of white
        // space: two nodes to the reader.
        {"too many nodes",
         [](tavrinXML::Node& game) {
             // Half the limit of elements, each counted as two nodes. With game_list, game and the
             // white space around them, the count passes the limit.
             for (unsigned i = 0; i < tavrinXML::maxNodes() / 2; ++i) game.addChild("b");
         },
         "the file would hold more than the limit of " + std::to_string(tavrinXML::maxNodes()) + " nodes"},
    };
    TempFolder folder;
    const std::string target = folder.write("target.zvk", "keep me");
    for (const auto& c : cases) {
        const auto root = gameList(c.fill);
        std::string error;
        // The writer checks the tree against the reader's limits before it writes anything.
        EXPECT_FALSE(writeGameListFile(*root, target, error)) << c.name;
        // rfind at position 0 requires the error to begin with this text. The substr keeps a long
        // message short in the output.
        EXPECT_EQ(error.rfind("The file would not read back as saved: ", 0), 0u) << error.substr(0, 300);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error.substr(0, 300);
        EXPECT_TRUE(error.ends_with(". Nothing was written.")) << c.name;
    }
    // After all the cases, the target still holds its text and no file was left beside it.
    EXPECT_EQ(readFile(target), "keep me");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"target.zvk"});
}

}  // namespace
