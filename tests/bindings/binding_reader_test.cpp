// Reading bindings from game files: quick bindings (order, controllers, the
// texts of entries that cannot be read), descriptions found where an action or
// condition was expected, and the hand prefix in binding descriptions.
#include "BindingTestSupport.h"

#include "engine/bindings/Binding.h"
#include "engine/bindings/Condition.h"
#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"

namespace bindingtest {
namespace {

// Collects the names of the game's bindings in the order getBindings hands them out, so the test
// below can check where quick bindings land relative to the file's own binding.
std::vector<std::string> bindingNames(Game* game)
{
    std::vector<std::string> names;
    for (Binding* binding : game->getBindings())
        names.push_back(binding->getName());
    return names;
}

// Quick bindings stand ahead of the file's earlier bindings, in entry order;
// an action that cannot be read ends its entry.
TEST(QuickBindings, KeepEntryOrderAndReportBadActions)
{
    // The file binding comes first in the text yet is expected last. On P1L, q3's unreadable
    // mouse_click is followed by button 4 and key c, and no binding for them appears among the
    // names.
    const std::string body =
        "<binding><name>file</name></binding>"
        "<quick_bindings><controller><which>P1R</which>"
        "<name>q1</name><button>1</button><key>a</key>"
        "<name>q2</name><description>Second</description><button>2</button><key>b</key>"
        "</controller><controller><which>P1L</which>"
        "<name>q3</name><button>3</button><mouse_click/><button>4</button><key>c</key>"
        "</controller></quick_bindings>";
    std::vector<std::string> names;
    std::string secondDescription;
    // Starts invalid, so if the callback never ran the check against P1R fails instead of passing
    // by chance.
    tavrinUtils::controller_desc firstController = tavrinUtils::CONTROLLER_INVALID;
    const ReplayRun run = replay(gameFile(body),
                                 "frame 0\nframe 5 P1R buttons=0x20\nframe 10 P1R buttons=0x40\nframe 15 P1R buttons=0\n",
                                 [&](VelkaroEngine& engine) {
                                     // The callback copies everything it needs into locals, so the
                                     // expectations after replay returns do not touch the engine.
                                     Game* game = onlyGame(engine);
                                     names = bindingNames(game);
                                     secondDescription = game->getBindingByName("q2")->description;
                                     // q1's first condition is its button element; its controller
                                     // must come from the enclosing controller entry.
                                     firstController = game->getBindingByName("q1")->conditions.front()->getController();
                                 });
    EXPECT_EQ(names, (std::vector<std::string>{"q1", "q2", "q3", "file"}));
    EXPECT_EQ(secondDescription, "Second");
    EXPECT_EQ(firstController, tavrinUtils::P1R);
    // The abort message follows the unknown-type error, yet q3 itself still appears among the
    // names above.
    EXPECT_EQ(run.parseTexts, (std::vector<std::string>{"ERROR: unknown action type \"mouse_click\"\n",
                                                         "ERROR: bad action parsing quick_bindings, aborting parse.\n"}));
    // The P1R mask 0x20 drives q1 (key a) and 0x40 drives q2 (key b). Going straight from one mask
    // to the other gives a's off step and b's on step on the same frame.
    EXPECT_EQ(linesWith(run.lines, " key "),
              (std::vector<std::string>{"5 key a 1 0", "10 key a 0 1", "10 key b 1 0", "15 key b 0 1"}));
}

// A description element where a condition or an action was expected is
// reported by the factory and still becomes the binding's description.
TEST(BindingReader, TakesMisplacedDescriptions)
{
    struct Case {
        const char* body;
        const char* description;
        std::vector<std::string> errors;
    };
    // An empty description reads back as the text NULL, with or without an error. The unknown
    // dance element at binding level produces no parse text, and the description after it is still
    // taken.
    const Case cases[] = {
        {"<binding><name>b</name><conditions><description>Jump</description></conditions></binding>", "Jump",
         {"ERROR: unknown condition type \"description\"\n"}},
        {"<binding><name>b</name><actions><description></description></actions></binding>", "NULL",
         {"ERROR: unknown action type \"description\"\n"}},
        {"<binding><name>b</name><description></description></binding>", "NULL", {}},
        {"<binding><name>b</name><dance/><description>Fire</description></binding>", "Fire", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string description;
        // An empty script only loads the game; the callback reads the description directly.
        const ReplayRun run = replay(gameFile(c.body), "", [&](VelkaroEngine& engine) {
            description = onlyGame(engine)->getBindingByName("b")->description;
        });
        EXPECT_EQ(description, c.description);
        EXPECT_EQ(run.parseTexts, c.errors);
    }
}

// The hand prefix replaces the controller label of the binding's descriptions.
TEST(BindingReader, HandPrefixLabelsTheBinding)
{
    struct Case {
        const char* hand;
        const char* label;
    };
    // Only the exact lowercase left and right give a prefix. Left with a capital letter leaves the
    // same label as having no hand element.
    const Case cases[] = {{"<hand>left</hand>", "L_"}, {"<hand>right</hand>", "R_"}, {"<hand>Left</hand>", "right"},
                          {"", "right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        std::string label;
        std::vector<std::string> actionTexts;
        // Two key actions on P1R button 1; the second is marked hidden.
        replay(gameFile(binding("<button><controller>P1R</controller><which>1</which></button>",
                                "<key>a</key><key><which>b</which><hidden/></key>",
                                std::string("<name>b</name>") + c.hand)),
               "", [&](VelkaroEngine& engine) {
                   Game* game = onlyGame(engine);
                   std::string name, description;
                   std::vector<Game::_ConditionData> conditions;
                   game->getBindingByName("b")->getDescriptions(name, label, game, 1, description, conditions,
                                                                actionTexts);
               });
        EXPECT_EQ(label, c.label);
        // The hidden key b contributes no action text, whatever the hand.
        EXPECT_EQ(actionTexts, std::vector<std::string>{"Key a"});
    }
}

}  // namespace
}  // namespace bindingtest
