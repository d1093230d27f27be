// The editor's binding record: reading, list operations, copying, writing.
#include "ModelTestSupport.h"

#include "editor/model/Conditions.h"
#include "editor/model/EditorBinding.h"
#include "editor/model/TextActions.h"

#include <functional>

using namespace velkaro::editor;
using modeltest::parse;
using modeltest::written;

namespace {

// Parses the XML text and lets a fresh EditorBinding read the root element. The binding is
// returned on the heap so that tests can compare its entry pointers and clone it.
std::unique_ptr<EditorBinding> readBinding(const std::string& xmlText) {
    auto root = parse(xmlText);
    auto binding = std::make_unique<EditorBinding>();
    binding->readElement(*root);
    return binding;
}

// Has the binding write itself under a scratch parent and returns the compact text of what it
// wrote, in the form "binding{name=Jump,conditions{button=1}}", where a child with only text
// appears as name=text.
std::string writtenBinding(const EditorBinding& binding) {
    return written([&](tavrinXML::Node& parent) { binding.writeXML(&parent); });
}

// Checks how repeated or odd elements settle each flag. When an element repeats, the last one read
// wins, and a description found later inside an actions or conditions list also counts. Only the
// exact word "true" sets a flag, so "TRUE" and "no" leave it false. Hidden is a string and is
// "true" only when the last description read is empty.
TEST(BindingReading, FlagsAndDescriptionAsTheEngineReadsThem) {
    struct Case {
        const char* file;
        const char* hidden;
        bool toggle;
        bool startDisabled;
        const char* description;
    };
    // Case 3 shows a later "Fire" undoing the hiding set by an earlier empty description. Case 9
    // shows an empty description inside conditions being replaced by a later one outside.
    const Case cases[] = {
        {"<binding><description/></binding>", "true", false, false, ""},
        {"<binding><description>Fire</description></binding>", "false", false, false, "Fire"},
        {"<binding><description/><description>Fire</description></binding>", "false", false, false, "Fire"},
        {"<binding><toggle>TRUE</toggle></binding>", "false", false, false, ""},
        {"<binding><toggle>true</toggle><toggle>false</toggle></binding>", "false", false, false, ""},
        {"<binding><start_disabled>true</start_disabled><start_disabled>no</start_disabled></binding>", "false", false,
         false, ""},
        {"<binding><name>Jump</name><toggle>true</toggle><start_disabled>true</start_disabled><hand>left</hand></binding>",
         "false", true, true, ""},
        {"<binding><description>Set</description><actions><description>From actions</description><key>a</key></actions></binding>",
         "false", false, false, "From actions"},
        {"<binding><conditions><description/></conditions><description>Later</description></binding>", "false", false,
         false, "Later"},
    };
    for (const Case& c : cases) {
        auto binding = readBinding(c.file);
        EXPECT_EQ(binding->getHidden(), c.hidden) << c.file;
        EXPECT_EQ(binding->getToggle(), c.toggle) << c.file;
        EXPECT_EQ(binding->getStartDisabled(), c.startDisabled) << c.file;
        EXPECT_EQ(binding->getDescription(), c.description) << c.file;
        // A binding that has only been read, with nothing changed, must write its element back
        // exactly as parsed, comments, repeats and unknown children included.
        EXPECT_EQ(writtenBinding(*binding), modeltest::compact(*parse(c.file))) << c.file;
    }
}

// A read binding keeps the children of its element in their places: its
// own texts as written until one changes (then they are written anew first,
// and the descriptions found in its lists go), every condition and action
// at the place of one read, the ones added since after the last.
TEST(BindingWriting, ChangesKeepTheRestInPlace) {
    // The file holds an XML comment, two names, a description inside the conditions list and an
    // unknown condition element, so that each kind of keep-or-drop rule is exercised.
    const std::string file =
        "<binding><!--c--><name>Jump</name><hand>left</hand><conditions><button>1</button>"
        "<description>Stray</description><dance/></conditions><actions><key>a</key></actions><name>Jump2</name></binding>";
    struct Case {
        const char* change;
        std::function<void(EditorBinding&)> apply;
        const char* saved;
    };
    // The expected texts show that a name change rewrites the name and description at the front,
    // drops the second name and the inner description, and leaves the comment after them. Changing
    // only a list leaves every text where it was.
    const Case cases[] = {
        {"none", [](EditorBinding&) {},
         "binding{#comment=c,name=Jump,hand=left,conditions{button=1,description=Stray,dance=},actions{key=a},name=Jump2}"},
        {"name", [](EditorBinding& b) { b.setName("Leap"); },
         "binding{name=Leap,description=Stray,#comment=c,hand=left,conditions{button=1,dance=},actions{key=a}}"},
        {"conditions",
         [](EditorBinding& b) {
             // Removing the button and adding a trigger keeps the stray description and the
             // unknown dance element at their places, and the new trigger is written after them.
             b.removeCondition(b.getConditions()[0]);
             b.addCondition(std::make_unique<TriggerCondition>());
         },
         "binding{#comment=c,name=Jump,hand=left,conditions{description=Stray,dance=,trigger{filter=normal}},"
         "actions{key=a},name=Jump2}"},
        {"action order",
         [](EditorBinding& b) {
             // The new action is appended at index 1 and then moved up to index 0. It is written
             // in its long form, while the action read from the file keeps its short form after
             // it.
             b.addAction(std::make_unique<KeyPressAction>());
             b.moveActionUp(b.getActions()[1]);
         },
         "binding{#comment=c,name=Jump,hand=left,conditions{button=1,description=Stray,dance=},"
         "actions{key{which=a},key=a},name=Jump2}"},
    };
    for (const Case& c : cases) {
        auto root = modeltest::parseWhole(file);
        EditorBinding binding;
        binding.readElement(*root);
        // The second name element was read last, so it wins. The description comes from the one
        // inside the conditions list.
        EXPECT_EQ(binding.getName(), "Jump2");
        EXPECT_EQ(binding.getDescription(), "Stray");
        c.apply(binding);
        EXPECT_EQ(writtenBinding(binding), c.saved) << c.change;
    }
}

// Only known keywords become entries. The dance element is dropped from the list, so the trigger
// moves up to index 1.
TEST(BindingReading, UnknownConditionsAreSkipped) {
    auto binding = readBinding("<binding><conditions><button>1</button><dance/><trigger/></conditions></binding>");
    ASSERT_EQ(binding->getConditions().size(), 2u);
    EXPECT_EQ(binding->getConditions()[0]->getTypeKeyword(), "button");
    EXPECT_EQ(binding->getConditions()[1]->getTypeKeyword(), "trigger");
}

// Collects each condition's which in list order. For a short form such as <button>a</button>,
// which is the element text.
std::vector<std::string> whichList(const EditorBinding& binding) {
    std::vector<std::string> result;
    for (const auto* condition : binding.getConditions()) result.push_back(condition->getWhich());
    return result;
}

TEST(BindingLists, InsertCopyPutsTheCopyBesideTheTarget) {
    struct Case {
        size_t source;
        size_t target;
        std::vector<std::string> order;
    };
    // The copy goes before the target when the source lies below it, and after the target when the
    // source lies above it. For example, 2 to 0 gives c,a,b,c and 0 to 2 gives a,b,c,a. When
    // source equals target, the copy lands right after the source. An out-of-range source changes
    // nothing.
    const Case cases[] = {
        {2, 0, {"c", "a", "b", "c"}},
        {0, 2, {"a", "b", "c", "a"}},
        {1, 1, {"a", "b", "b", "c"}},
        {5, 0, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        auto binding = readBinding("<binding><conditions><button>a</button><button>b</button><button>c</button></conditions></binding>");
        binding->insertConditionCopy(c.source, c.target);
        EXPECT_EQ(whichList(*binding), c.order) << c.source << "->" << c.target;
    }
    auto binding = readBinding("<binding><actions><key>a</key><key>b</key></actions></binding>");
    binding->insertActionCopy(0, 1);
    ASSERT_EQ(binding->getActions().size(), 3u);
    // The inserted action must be a new object that carries the source's argument, not the same
    // pointer placed twice.
    EXPECT_NE(binding->getActions()[2], binding->getActions()[0]);
    EXPECT_EQ(binding->getActions()[2]->getArgumentSummary(), "a");
}

TEST(BindingLists, MovesAndRemovesOnlyItsOwnEntries) {
    auto binding = readBinding("<binding><actions><key>a</key><key>b</key></actions></binding>");
    auto other = readBinding("<binding><actions><key>x</key></actions></binding>");
    // Takes a snapshot of the pointers so that later assertions can follow the entries after they
    // move.
    const auto actions = binding->getActions();
    // A move past either end, or of a pointer the binding does not own, returns false and leaves
    // the list as it was.
    EXPECT_FALSE(binding->moveActionUp(actions[0]));
    EXPECT_FALSE(binding->moveActionDown(actions[1]));
    EXPECT_FALSE(binding->moveActionUp(other->getActions()[0]));
    EXPECT_TRUE(binding->moveActionDown(actions[0]));
    EXPECT_EQ(binding->getActions()[1], actions[0]);
    // Removing another binding's action is ignored, and neither list changes size.
    binding->removeAction(other->getActions()[0]);
    EXPECT_EQ(binding->getActions().size(), 2u);
    EXPECT_EQ(other->getActions().size(), 1u);
    binding->removeAction(actions[0]);
    ASSERT_EQ(binding->getActions().size(), 1u);
    EXPECT_EQ(binding->getActions()[0], actions[1]);
}

// The group is checked separately because it does not appear in the written text, yet clone still
// copies it. The nested action_grid checks that the copy goes below the first level of the lists.
TEST(BindingCopy, CloneIsDeep) {
    auto source = readBinding(
        "<binding><name>Jump</name><description/><toggle>true</toggle><conditions><button>1</button></conditions>"
        "<actions><action_grid><action_list><key>a</key></action_list></action_grid></actions></binding>");
    source->setGroup("g");
    auto copy = source->clone();
    EXPECT_EQ(writtenBinding(*copy), writtenBinding(*source));
    EXPECT_EQ(copy->getGroup(), "g");
    copy->getConditions()[0]->setWhich("2");
    copy->setName("Other");
    // Destroying the copy after changing its condition and name must leave the source unchanged,
    // as its written text shows.
    copy.reset();
    EXPECT_EQ(source->getConditions()[0]->getWhich(), "1");
    EXPECT_EQ(writtenBinding(*source),
              "binding{name=Jump,description=,toggle=true,conditions{button=1},actions{action_grid{action_list{key=a}}}}");
}

}  // namespace
