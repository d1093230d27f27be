// The editor's game record: reading a game element, binding groups, quick
// bindings, the editing operations, copying and the game element written.
#include "ModelTestSupport.h"

#include "editor/model/EditorGame.h"
#include "editor/model/GameFileLoader.h"
#include "editor/model/Conditions.h"
#include "editor/model/TextActions.h"

#include <algorithm>
#include <functional>

using namespace velkaro::editor;
using modeltest::parse;
using modeltest::written;

namespace {

// Parses the body wrapped in a game element, then rebuilds the group index. getBindingsInGroup and
// getBindingsByGroup read that index, so without the rebuild they would not reflect the parsed
// bindings.
std::unique_ptr<EditorGame> readGame(const std::string& body) {
    auto root = parse("<game>" + body + "</game>");
    auto game = std::make_unique<EditorGame>();
    game->parseXML(*root);
    game->rebuildGroupIndex();
    return game;
}

// Writes the game as a child named game of a parent that modeltest::written supplies. It returns
// the compact text form the expectations use, e.g. game{full_name=C}.
std::string writtenGame(EditorGame& game) {
    return written([&](tavrinXML::Node& parent) { game.writeXML(*parent.addChild("game")); });
}

std::vector<std::string> names(const std::vector<EditorBinding*>& bindings) {
    std::vector<std::string> result;
    for (const auto* binding : bindings) result.push_back(binding->getName());
    return result;
}

std::string binding(const std::string& name) {
    return "<binding><name>" + name + "</name></binding>";
}

// An empty body yields the defaults checked here and no groups at all. In the second body the
// required schema version comes out "1.0", the value of required_schema_version, although
// requires_schema_version comes first. full_name "Outside" is reported over the one inside the
// group, both exe_name elements are kept (the empty one as ""), and of two invisible elements the
// first, "true", is reported.
TEST(GameReading, InformationKeys) {
    auto empty = readGame("");
    EXPECT_EQ(empty->getVersion(), "1.0");
    EXPECT_EQ(empty->getRequiredSchemaVersion(), "1.2");
    EXPECT_EQ(empty->getGameMode(), "mouselook");
    EXPECT_TRUE(empty->getBindingGroups().empty());

    auto game = readGame(
        "<requires_schema_version>1.1</requires_schema_version><required_schema_version>1.0</required_schema_version>"
        "<binding_group><name>g</name><full_name>Inside</full_name></binding_group><full_name>Outside</full_name>"
        "<exe_name>a.exe</exe_name><exe_name/><invisible>true</invisible><invisible>false</invisible>");
    EXPECT_EQ(game->getRequiredSchemaVersion(), "1.0");
    EXPECT_EQ(game->getFullName(), "Outside");
    EXPECT_EQ(game->getExeNames(), (std::vector<std::string>{"a.exe", ""}));
    EXPECT_EQ(game->getInvisible(), "true");
}

// Each case gives the expected group map and the default group's bindings; every non-empty body
// here yields the default group "" in the map. The order of name and enabled does not matter, and
// a group without enabled has state "". The last name and last enabled win: A, true, B gives B
// "true", and a second G element without enabled resets its state to "".
TEST(GameReading, BindingGroups) {
    struct Case {
        const char* body;
        EditorGame::GroupMap groups;
        std::vector<std::string> defaultGroupBindings;
    };
    const Case cases[] = {
        {"<binding_group><name>G</name><enabled>false</enabled></binding_group>", {{"", ""}, {"G", "false"}}, {}},
        {"<binding_group><enabled>false</enabled><name>G</name></binding_group>", {{"", ""}, {"G", "false"}}, {}},
        {"<binding_group><name>G</name></binding_group>", {{"", ""}, {"G", ""}}, {}},
        // As the engine reads a group: its last name, and the state its last
        // element gives.
        {"<binding_group><name>A</name><enabled>true</enabled><name>B</name></binding_group>",
         {{"", ""}, {"B", "true"}}, {}},
        {"<binding_group><name>G</name><enabled>true</enabled></binding_group><binding_group><name>G</name></binding_group>",
         {{"", ""}, {"G", ""}}, {}},
        {"<binding_group><full_name>X</full_name><binding><name>b</name></binding>"
         "<binding_group><name>N</name></binding_group></binding_group>",
         {{"", ""}, {"N", ""}}, {"b"}},
        {"<binding_group><name>G</name><binding_group><name>H</name><binding><name>lost</name></binding></binding_group></binding_group>",
         {{"", ""}, {"G", ""}}, {}},
    };
    // A group without a name puts its bindings in the default group and lets a named group nested
    // inside it register. A group nested in a named one is not registered, and its binding is
    // lost.
    for (const Case& c : cases) {
        auto game = readGame(c.body);
        EXPECT_EQ(game->getBindingGroups(), c.groups) << c.body;
        EXPECT_EQ(names(game->getBindingsInGroup("")), c.defaultGroupBindings) << c.body;
    }
    // In a binding_group without a name, full_name sets the game's full name, here "X".
    auto unnamed = readGame("<binding_group><full_name>X</full_name></binding_group>");
    EXPECT_EQ(unnamed->getFullName(), "X");
}

// Pointers and joystick configurations take the group of the binding_group they sit in, or "" at
// top level. G is a known group yet absent from the index, because it has no bindings. Asking for
// the state of an unknown group answers "" and adds that group to the map.
TEST(GameReading, PointersTakeTheirGroup) {
    auto game = readGame("<mouse_pointer/><binding_group><name>G</name><mouse_pointer/><joystick_config/></binding_group>");
    ASSERT_EQ(game->getMousePointers().size(), 2u);
    EXPECT_EQ(game->getMousePointers()[0]->getGroup(), "");
    EXPECT_EQ(game->getMousePointers()[1]->getGroup(), "G");
    EXPECT_EQ(game->getJoystickConfigs()[0]->getGroup(), "G");
    EXPECT_TRUE(game->getBindingGroups().count("G"));
    EXPECT_FALSE(game->getBindingsByGroup().count("G"));
    EXPECT_EQ(game->getBindingGroupEnabled("new"), "");
    EXPECT_TRUE(game->getBindingGroups().count("new"));
}

TEST(GameReading, QuickBindingsAsTheEngineReadsThem) {
    // A condition before any which keeps its own controller; an element that
    // is no condition or action where one is expected ends the entry.
    auto game = readGame(
        "<quick_bindings><controller><button><controller>P1R</controller><which>2</which></button><key>o</key>"
        "<which>P1L</which><name>First</name><description>Shown</description><button>1</button><key>a</key>"
        "<trigger/><key>b</key><button>3</button><dance/><button>4</button><key>lost</key></controller>"
        "<other/><controller><which>P1R</which><point_gesture><controller>P1L</controller></point_gesture>"
        "<mouse_wheel>up</mouse_wheel></controller><controller><key>early</key><button>1</button></controller>"
        "</quick_bindings>");
    // Entry 0 is the P1R button with key o, named "" because the name comes later. which P1L then
    // gives entry 1: named First, described Shown, with button 1 and key a. Name and description
    // do not carry on, so entry 2 (trigger, key b) has neither. Entry 3 is button 3, whose actions
    // stay empty because dance ends it; button 4 and key lost are dropped. Entry 4 is the point
    // gesture under which P1R, whose own controller gives way to it. The third controller,
    // starting with a key, yields nothing.
    const auto bindings = game->getBindings();
    ASSERT_EQ(bindings.size(), 5u);
    EXPECT_EQ(names(bindings), (std::vector<std::string>{"", "First", "", "", ""}));
    EXPECT_EQ(bindings[1]->getDescription(), "Shown");
    EXPECT_EQ(bindings[2]->getDescription(), "");
    const char* controllers[] = {"P1R", "P1L", "P1L", "P1L", "P1R"};
    const char* actions[] = {"o", "a", "b", nullptr, "up"};
    for (size_t i = 0; i < bindings.size(); ++i) {
        ASSERT_EQ(bindings[i]->getConditions().size(), 1u);
        EXPECT_EQ(bindings[i]->getConditions()[0]->getController(), controllers[i]) << i;
        ASSERT_EQ(bindings[i]->getActions().size(), actions[i] ? 1u : 0u) << i;
        if (actions[i]) {
            EXPECT_EQ(bindings[i]->getActions()[0]->getArgumentSummary(), actions[i]);
        }
    }
    // dynamic_cast to a reference throws if the condition is of another type, so this also checks
    // that the point_gesture became a PointGestureCondition.
    EXPECT_EQ(dynamic_cast<PointGestureCondition&>(*bindings[4]->getConditions()[0]).getButtonController(), "P1R");
}

TEST(GameEditing, BindingGroups) {
    auto game = readGame(
        binding("top") + "<joystick_config/><binding_group><name>A</name><enabled>true</enabled>" + binding("a1") +
        binding("a2") + "<mouse_pointer/><mouse_pointer/><joystick_config/><joystick_config/></binding_group>"
        "<binding_group><name>B</name><enabled>true</enabled>" + binding("b1") + "</binding_group>");

    // Renaming a group to its own name with false as the third argument keeps its state "true".
    game->renameBindingGroup("A", "A", false);
    EXPECT_EQ(game->getBindingGroupEnabled("A"), "true");

    // Renaming A onto the existing B merges them. A's bindings come before B's, both of A's
    // pointers move, A leaves the index, and B's state reads "false" afterwards.
    game->renameBindingGroup("A", "B", false);
    EXPECT_EQ(game->getBindingGroups(), (EditorGame::GroupMap{{"", ""}, {"B", "false"}}));
    EXPECT_EQ(names(game->getBindingsInGroup("B")), (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_EQ(game->getMousePointers()[0]->getGroup(), "B");
    EXPECT_EQ(game->getMousePointers()[1]->getGroup(), "B");  // every pointer of the group moves
    EXPECT_FALSE(game->getBindingsByGroup().count("A"));

    // Deleting B removes its bindings, its pointers and both of its joystick configurations; the
    // top-level one is kept, leaving one of three.
    game->deleteBindingGroup("B");
    EXPECT_EQ(names(game->getBindings()), (std::vector<std::string>{"top"}));
    EXPECT_EQ(game->getJoystickConfigs().size(), 1u);
    EXPECT_TRUE(game->getMousePointers().empty());  // every pointer of the group goes
    EXPECT_FALSE(game->getBindingGroups().count("B"));

    // Renaming the default group moves its binding and joystick configuration to C, but "" stays
    // in the group map.
    game->renameBindingGroup("", "C", true);
    EXPECT_EQ(names(game->getBindingsInGroup("C")), (std::vector<std::string>{"top"}));
    EXPECT_TRUE(game->getBindingGroups().count(""));
    EXPECT_EQ(game->getJoystickConfigs()[0]->getGroup(), "C");
}

// moveBindingTo places a binding moved down after its target and one moved up before it: moving 1
// to 3 gives 0,2,3,1, and moving 3 to 1 gives 0,3,1,2. With keep true the original stays and a
// copy goes after the target, making five bindings.
TEST(GameEditing, MovingBindings) {
    struct Case {
        size_t from;
        size_t to;
        bool keep;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {1, 3, false, {"0", "2", "3", "1"}},
        {3, 1, false, {"0", "3", "1", "2"}},
        {1, 3, true, {"0", "1", "2", "3", "1"}},
    };
    for (const Case& c : cases) {
        auto game = readGame(binding("0") + binding("1") + binding("2") + binding("3"));
        const auto bindings = game->getBindings();
        game->moveBindingTo(bindings[c.from], bindings[c.to], c.keep);
        EXPECT_EQ(names(game->getBindings()), c.order) << c.from << "->" << c.to;
    }

    auto game = readGame(binding("top") + "<binding_group><name>G</name>" + binding("g") + "</binding_group>");
    // Moving up works across groups: g, in group G, passes top in the game's order. Moving the
    // first binding up or the last one down returns false.
    EXPECT_TRUE(game->moveBindingUp(game->getBindings()[1]));
    EXPECT_EQ(names(game->getBindings()), (std::vector<std::string>{"g", "top"}));
    EXPECT_FALSE(game->moveBindingUp(game->getBindings()[0]));
    EXPECT_FALSE(game->moveBindingDown(game->getBindings()[1]));

    // copyToGroup with false moves top into G, but the index shows this only after
    // rebuildGroupIndex. G then lists g and top, and the default group lists none.
    game->getBindings()[1]->copyToGroup(*game, "G", false);
    game->rebuildGroupIndex();
    EXPECT_EQ(names(game->getBindingsInGroup("G")), (std::vector<std::string>{"g", "top"}));
    EXPECT_TRUE(game->getBindingsInGroup("").empty());
}

TEST(GameEditing, CopyingBindingsToAnotherGame) {
    auto source = readGame("<binding_group><name>G</name><enabled>false</enabled>" + binding("g") + "</binding_group>");
    auto target = readGame("");
    // With true the binding is copied and the source keeps it. The target gains group G with the
    // source's state "false".
    source->copyBindingToGame(source->getBindings()[0], *target, true);
    EXPECT_EQ(target->getBindingGroupEnabled("G"), "false");
    EXPECT_EQ(names(target->getBindingsInGroup("G")), (std::vector<std::string>{"g"}));
    EXPECT_EQ(source->getBindings().size(), 1u);

    auto noGroup = std::make_unique<EditorBinding>();
    noGroup->setGroup("H");
    auto other = readGame("");
    source->copyBindingToGame(noGroup.get(), *other, false);  // not the source's: nothing deleted
    // The binding's group H is created in the target and in the source alike, each with state "".
    EXPECT_EQ(other->getBindingGroups().at("H"), "");
    EXPECT_EQ(source->getBindingGroups().at("H"), "");
    EXPECT_EQ(source->getBindings().size(), 1u);

    // With false the binding leaves the source and goes to the other game, which now holds two.
    source->copyBindingToGame(source->getBindings()[0], *other, false);
    EXPECT_TRUE(source->getBindings().empty());
    EXPECT_EQ(other->getBindings().size(), 2u);

    auto stranger = std::make_unique<EditorMousePointer>();
    other->addMousePointer(std::make_unique<EditorMousePointer>());
    // Removing a pointer the game does not hold leaves its pointers as they were.
    other->removeMousePointer(stranger.get());
    EXPECT_EQ(other->getMousePointers().size(), 1u);
}

// The copy holds the groups with their enabled texts and the index exactly
// as they stand (a game without a default group gains none), each binding
// replaced by its copy.
TEST(GameCopy, CloneKeepsGroupsAndIndexExactlyAndIsIndependent) {
    const struct {
        const char* body;
        std::function<void(EditorGame&)> change;
        EditorGame::GroupMap groups;
    } cases[] = {
        {"<config_name>x</config_name><binding_group><name>P</name><enabled>false</enabled><mouse_pointer/>"
         "</binding_group><binding_group><name>J</name><joystick_config/></binding_group><binding><name>top</name>"
         "</binding>",
         [](EditorGame& game) { game.addBindingGroup("empty", "false"); },  // indexed, without bindings
         {{"", ""}, {"J", ""}, {"P", "false"}, {"empty", "false"}}},
        {"<binding_group><name>B</name><enabled>x</enabled><binding><name>b</name></binding></binding_group>",
         [](EditorGame&) {}, {{"", ""}, {"B", "x"}}},
        // A game element without children brings no default group.
        {"", [](EditorGame& game) { game.addBindingGroup("only", ""); }, {{"only", ""}}},
    };
    // For each body and change, the copy must hold the same group map and index, and every indexed
    // binding must be one of the copy's own. The first body keeps a default group because it has
    // children; the empty body ends up with only the group that was added.
    for (const auto& c : cases) {
        auto game = readGame(c.body);
        c.change(*game);
        const EditorGame::GroupMap& expected = c.groups;
        ASSERT_EQ(game->getBindingGroups(), expected) << c.body;

        auto copy = game->clone();
        EXPECT_EQ(copy->getBindingGroups(), expected) << c.body;
        const EditorGame::GroupIndex index = game->getBindingsByGroup();
        const EditorGame::GroupIndex copiedIndex = copy->getBindingsByGroup();
        ASSERT_EQ(copiedIndex.size(), index.size()) << c.body;
        for (const auto& [group, bindings] : index) {
            ASSERT_TRUE(copiedIndex.count(group)) << group;
            const std::vector<EditorBinding*>& copied = copiedIndex.at(group);
            EXPECT_EQ(names(copied), names(bindings)) << group;
            const std::vector<EditorBinding*> own = copy->getBindings();
            for (EditorBinding* binding : copied) {
                EXPECT_NE(std::find(own.begin(), own.end(), binding), own.end()) << "the copy's own binding";
            }
        }
    }

    // The copy is then changed through a binding name, a pointer's sensitivity and the default
    // group's state. The original keeps "top", its pointer's sensitivity "1.00" and state "", and
    // still holds its binding once the copy is destroyed.
    auto game = readGame(cases[0].body);
    auto copy = game->clone();
    copy->getBindings()[0]->setName("changed");
    copy->getMousePointers()[0]->setSensitivity("3");
    copy->addBindingGroup("", "true");
    EXPECT_EQ(game->getBindings()[0]->getName(), "top");
    EXPECT_EQ(game->getMousePointers()[0]->getSensitivity(), "1.00");
    EXPECT_EQ(game->getBindingGroups().at(""), "");
    copy.reset();
    EXPECT_EQ(game->getBindings().size(), 1u);
}

// A game read from a file is written back as it stands: the keys, groups
// (also written twice, or without a name), bindings, joystick
// configurations, pointers, quick bindings and what the engine skips, in
// their order.
TEST(GameWriting, AReadGameIsWrittenAsRead) {
    // Each body covers one kind of content. Writing it must give exactly the compact form of what
    // was parsed, so duplicates, comments, unknown keys, groups with stray children and unchanged
    // quick bindings all come back in place.
    const char* bodies[] = {
        "<full_name>A</full_name><!--note--><full_name>B</full_name><exe_name/><exe_name>b.exe</exe_name>"
        "<invisible>true</invisible><invisible>false</invisible><config_name>kept</config_name>",
        "<binding><name>1</name></binding><binding_group><name>G</name><enabled>true</enabled><binding><name>2</name></binding>"
        "<full_name>ignored here</full_name></binding_group><joystick_config/><binding><name>3</name></binding>"
        "<binding_group><enabled>false</enabled><name>G</name><mouse_pointer/></binding_group>",
        "<binding_group><enabled>x</enabled><binding><name>in no group</name></binding><full_name>N</full_name></binding_group>",
        "<quick_bindings><controller><which>P1L</which><button>1</button><key>a</key><dance/><button>2</button></controller>"
        "</quick_bindings><binding_group><name>Q</name><quick_bindings><controller><button>3</button><key>c</key>"
        "</controller></quick_bindings></binding_group>",
        "<game_type>FPS</game_type><game_mode>freelook</game_mode><steam_appid></steam_appid><alternate>yes</alternate>",
    };
    for (const char* body : bodies) {
        const std::string file = std::string("<game>") + body + "</game>";
        auto root = modeltest::parseWhole(file);
        EditorGame game;
        game.parseXML(*root);
        game.rebuildGroupIndex();
        EXPECT_EQ(writtenGame(game), modeltest::compact(*root)) << body;
    }
}

// After a change, everything else stays in its place: bindings take the
// places of the file's in the game's order, group elements keep their name
// and state as written until the group changes, quick bindings that changed
// are written as bindings (in the order the engine ran them), and what was
// added goes last.
TEST(GameWriting, ChangesKeepEverythingElseInPlace) {
    // One file is read afresh for every case. group and quick are the unchanged written forms of
    // its binding group and quick bindings, reused in the expectations.
    const std::string file =
        "<game><full_name>G</full_name><!--keys--><exe_name>a.exe</exe_name>"
        "<binding_group><name>grp</name><enabled>true</enabled><binding><name>g1</name></binding></binding_group>"
        "<binding><name>t1</name></binding><joystick_config><controller>P1L</controller></joystick_config>"
        "<binding><name>t2</name></binding><quick_bindings><controller><which>P1L</which><button>1</button><key>a</key>"
        "<button>2</button><key>b</key></controller></quick_bindings></game>";
    const std::string group = "binding_group{name=grp,enabled=true,binding{name=g1}}";
    const std::string quick = "quick_bindings{controller{which=P1L,button=1,key=a,button=2,key=b}}";
    struct Case {
        const char* change;
        std::function<void(EditorGame&)> apply;
        std::string saved;
    };
    // Finds a binding by name in the game's order, or gives nullptr if none matches.
    const auto binding = [](EditorGame& game, const char* name) {
        for (EditorBinding* held : game.getBindings()) {
            if (held->getName() == name) return held;
        }
        return static_cast<EditorBinding*>(nullptr);
    };
    const Case cases[] = {
        {"nothing", [](EditorGame&) {},
         "game{full_name=G,#comment=keys,exe_name=a.exe," + group +
             ",binding{name=t1},joystick_config{controller=P1L},binding{name=t2}," + quick + "}"},
        {"full name", [](EditorGame& g) { g.setFullName("H"); },
         "game{full_name=H,#comment=keys,exe_name=a.exe," + group +
             ",binding{name=t1},joystick_config{controller=P1L},binding{name=t2}," + quick + "}"},
        {"executable names", [](EditorGame& g) { g.setExeNames({"a.exe", "b.exe"}); },
         "game{full_name=G,#comment=keys,exe_name=a.exe,exe_name=b.exe," + group +
             ",binding{name=t1},joystick_config{controller=P1L},binding{name=t2}," + quick + "}"},
        {"game type", [](EditorGame& g) { g.setGameType("fps"); },
         "game{game_type=fps,full_name=G,#comment=keys,exe_name=a.exe," + group +
             ",binding{name=t1},joystick_config{controller=P1L},binding{name=t2}," + quick + "}"},
        {"binding deleted", [&](EditorGame& g) { g.deleteBinding(binding(g, "t1")); },
         "game{full_name=G,#comment=keys,exe_name=a.exe," + group + ",joystick_config{controller=P1L},binding{name=t2}," +
             quick + "}"},
        {"binding moved up", [&](EditorGame& g) { g.moveBindingUp(binding(g, "t2")); },
         "game{full_name=G,#comment=keys,exe_name=a.exe," + group +
             ",binding{name=t2},joystick_config{controller=P1L},binding{name=t1}," + quick + "}"},
        {"binding added to the group",
         [](EditorGame& g) {
             auto added = std::make_unique<EditorBinding>();
             added->setName("new");
             added->setGroup("grp");
             g.addBinding(std::move(added));
         },
         "game{full_name=G,#comment=keys,exe_name=a.exe," + group +
             ",binding{name=t1},joystick_config{controller=P1L},binding{name=t2}," + quick +
             ",binding_group{name=grp,enabled=true,binding{name=new,conditions=,actions=}}}"},
        {"group renamed", [](EditorGame& g) { g.renameBindingGroup("grp", "renamed", false); },
         "game{full_name=G,#comment=keys,exe_name=a.exe,binding_group{name=renamed,enabled=false,binding{name=g1}},"
         "binding{name=t1},joystick_config{controller=P1L},binding{name=t2}," + quick + "}"},
        {"group deleted", [](EditorGame& g) { g.deleteBindingGroup("grp"); },
         "game{full_name=G,#comment=keys,exe_name=a.exe,binding{name=t1},joystick_config{controller=P1L},"
         "binding{name=t2}," + quick + "}"},
        {"group added", [](EditorGame& g) { g.addBindingGroup("empty", "true"); },
         "game{full_name=G,#comment=keys,exe_name=a.exe," + group +
             ",binding{name=t1},joystick_config{controller=P1L},binding{name=t2}," + quick +
             ",binding_group{name=empty,enabled=true}}"},
        {"quick binding changed",
         [](EditorGame& g) { dynamic_cast<KeyPressAction&>(*g.getBindings()[3]->getActions()[0]).setWhich("z"); },
         "game{full_name=G,#comment=keys,exe_name=a.exe," + group +
             ",binding{name=t1},joystick_config{controller=P1L},binding{name=t2},"
             "binding{conditions{button{controller=P1L,which=2}},actions{key=b}},"
             "binding{conditions{button{controller=P1L,which=1}},actions{key{which=z}}}}"},
    };
    // Notable expectations: a newly set game type is written first, ahead of full_name. A binding
    // added to grp goes into a new binding_group at the end, with empty conditions and actions,
    // while the original group element stays. A renamed group is rewritten in its own place with
    // state false. Index 3 of getBindings is the first quick entry (button 1, key a); changing it
    // replaces the whole quick_bindings element with two bindings, the button 2 entry first.
    for (const Case& c : cases) {
        auto root = modeltest::parseWhole(file);
        EditorGame game;
        game.parseXML(*root);
        game.rebuildGroupIndex();
        c.apply(game);
        EXPECT_EQ(writtenGame(game), c.saved) << c.change;
    }
}

// Of the duplicated keys, invisible reports the first value. Once both are set, the written game
// has a single full_name C and no invisible element at all.
TEST(GameWriting, AKeyGivenTwiceIsWrittenOnceWhenChanged) {
    auto game = readGame("<full_name>A</full_name><invisible>true</invisible><full_name>B</full_name>"
                         "<invisible>false</invisible>");
    EXPECT_EQ(game->getInvisible(), "true");
    game->setFullName("C");
    game->setInvisible("false");
    EXPECT_EQ(writtenGame(*game), "game{full_name=C}");
}

// Deleting the group removes its whole element, including the note child the model does not read.
TEST(GameWriting, ADeletedGroupLeavesNothingBehind) {
    auto game = readGame("<binding_group><name>G</name><enabled>true</enabled><mouse_pointer/><note/><mouse_pointer/>"
                         "<binding><name>b</name></binding></binding_group><binding><name>top</name></binding>");
    game->deleteBindingGroup("G");
    EXPECT_EQ(writtenGame(*game), "game{binding{name=top}}");
}

// A game not read from a file writes version and requires_schema_version before its full name. The
// added binding is written with empty description, conditions and actions elements, and its hidden
// value "true" gives no element of its own.
TEST(GameWriting, NewGameWritesItsVersions) {
    EditorGame game;
    game.setFullName("New");
    auto fresh = std::make_unique<EditorBinding>();
    fresh->setHidden("true");
    game.addBinding(std::move(fresh));
    EXPECT_EQ(writtenGame(game),
              "game{version=1.0,requires_schema_version=1.2,full_name=New,binding{description=,conditions=,actions=}}");
}

}  // namespace
