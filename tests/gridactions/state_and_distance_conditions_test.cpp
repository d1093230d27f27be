// Conditions on something other than one input: another binding of the game
// is on (binding_check, by name), the game's pointer is on (mouse_enabled),
// a controller is far from the base (distance_to_base), the two controllers
// of a player are far apart (distance_between_controllers). Each drives a key
// action "z"; the key lines tell when the condition held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridScene.h"

namespace gridtest {
namespace {

std::string pressZ(const std::string& conditions, const std::string& extra = "")
{
    return "<binding>" + extra + "<conditions>" + conditions + "</conditions><actions><key>z</key></actions></binding>";
}

// One frame line per entry, every 5 ms from 0: the fields of that frame
// (positions persist until changed).
std::string framesWith(const std::vector<std::string>& fields)
{
    std::string script;
    for (std::size_t i = 0; i < fields.size(); ++i)
        script += "frame " + std::to_string(i * 5) + " " + fields[i] + "\n";
    return script;
}

struct ConditionCase {
    const char* name;
    std::string body;
    std::string script;
    std::vector<std::string> expected;  // key lines
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class ConditionTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionTest, HoldsAsThePartsOfTheGameAre)
{
    const ConditionCase& c = GetParam();
    GridScene scene(c.body);
    EXPECT_EQ(events(scene.play(c.script), {"key"}), c.expected);
}

// Both hands of player 1 at the given x (millimetres), level with the base.
std::string hands(int leftX, int rightX)
{
    return "P1L pos=" + std::to_string(leftX) + ",0,-300 P1R pos=" + std::to_string(rightX) + ",0,-300";
}

std::string p1l(const char* position)
{
    return std::string("P1L pos=") + position;
}

const std::string kButton2Down = "P1L buttons=0x40";
const std::string kButton2Up = "P1L buttons=0";
const std::string kButton1Down = "P1L buttons=0x20";
const std::string kButton1Up = "P1L buttons=0";

const ConditionCase kDistanceCases[] = {
    // 200 mm apart, then 350, then 200 again.
    {"BetweenControllersShortForm", pressZ("<distance_between_controllers>300</distance_between_controllers>"),
     framesWith({hands(-100, 100), hands(-100, 100), hands(-100, 250), "", hands(-100, 100), ""}),
     {"10 key z 1 0", "20 key z 0 1"}},
    {"BetweenControllersDefaultIs250",
     pressZ("<distance_between_controllers><axis>magnitude</axis></distance_between_controllers>"),
     framesWith({hands(0, 240), "", hands(0, 260), "", hands(0, 240)}), {"10 key z 1 0", "20 key z 0 1"}},
    // Signed along x: only while the right hand is to the right of the left.
    {"BetweenControllersAxisX",
     pressZ("<distance_between_controllers><axis>x</axis><distance>0</distance></distance_between_controllers>"),
     framesWith({hands(100, -100), hands(100, -100), hands(-100, 100), "", hands(100, -100), ""}),
     {"10 key z 1 0", "20 key z 0 1"}},
    {"BetweenControllersAxisZ",
     pressZ("<distance_between_controllers><axis>z</axis><distance>50</distance></distance_between_controllers>"),
     framesWith({"P1L pos=0,0,-300 P1R pos=0,0,-300", "", "P1R pos=0,0,-200", "", "P1R pos=0,0,-400", ""}),
     {"10 key z 1 0", "20 key z 0 1"}},
    // Player 2's pair, however far player 1's hands are apart.
    {"BetweenControllersOfPlayer2",
     pressZ("<distance_between_controllers><controller>P2L</controller><distance>100</distance>"
            "</distance_between_controllers>"),
     framesWith({hands(-500, 500), "", "P2L pos=0,0,0 P2R pos=150,0,0", "", "P2R pos=50,0,0", ""}),
     {"10 key z 1 0", "20 key z 0 1"}},
    {"BetweenControllersWithoutAValidController",
     pressZ("<distance_between_controllers><controller>P3L</controller><distance>100</distance>"
            "</distance_between_controllers>"),
     framesWith({hands(0, 0), "", hands(-500, 500), "", ""}), {}},
    // Above the base's origin, not merely far from it.
    {"ToBaseAxisY",
     pressZ("<distance_to_base><axis>y</axis><distance>100</distance></distance_to_base>"),
     framesWith({p1l("0,50,-300"), "", p1l("0,150,-300"), "", p1l("1000,-500,-300"), "", p1l("0,101,0"), ""}),
     {"10 key z 1 0", "20 key z 0 1", "30 key z 1 0"}},
    {"ToBaseShortFormMagnitude", pressZ("<distance_to_base>400</distance_to_base>"),
     framesWith({p1l("0,0,-300"), "", p1l("0,300,-300"), "", p1l("0,0,-300"), ""}), {"10 key z 1 0", "20 key z 0 1"}},
    {"ToBaseOfTheConditionsController",
     pressZ("<distance_to_base><controller>P1R</controller><axis>x</axis><distance>100</distance></distance_to_base>"),
     framesWith({"P1L pos=500,0,0 P1R pos=0,0,0", "", "P1R pos=200,0,0", "", "P1R pos=0,0,0", ""}),
     {"10 key z 1 0", "20 key z 0 1"}},
    // An unknown axis measures the length.
    {"UnknownAxisIsMagnitude", pressZ("<distance_to_base><axis>w</axis><distance>400</distance></distance_to_base>"),
     framesWith({p1l("0,0,-300"), "", p1l("0,300,-300"), "", p1l("0,0,-300"), ""}), {"10 key z 1 0", "20 key z 0 1"}},
    // on_rise: true on the one frame on which the distance is first passed.
    {"OnRiseFiresOnce",
     pressZ("<distance_to_base><axis>y</axis><distance>100</distance><filter>on_rise</filter></distance_to_base>"),
     framesWith({p1l("0,0,0"), "", p1l("0,200,0"), "", "", ""}), {"10 key z 1 0", "15 key z 0 1"}},
};

INSTANTIATE_TEST_SUITE_P(Distance, ConditionTest, ::testing::ValuesIn(kDistanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The watched binding comes second in the file, so it runs first and the
// check sees its state of the same frame.
std::string watched(const std::string& name)
{
    return "<binding><name>" + name +
           "</name><conditions><button>1</button></conditions><actions><key>a</key></actions></binding>";
}

const std::string kUnnamedOnButton1 =
    "<binding><conditions><button>1</button></conditions><actions><key>a</key></actions></binding>";

const std::vector<std::string> kButton1Press = {kButton1Up, "", kButton1Down, "", "", "", kButton1Up, ""};

const ConditionCase kStateCases[] = {
    {"BindingCheckFollowsTheBinding", pressZ("<binding_check><name>jump</name></binding_check>") + watched("jump"),
     framesWith(kButton1Press), {"10 key a 1 0", "10 key z 1 0", "30 key a 0 1", "30 key z 0 1"}},
    // Checked before the watched binding runs: one frame late.
    {"BindingCheckRunsInListOrder", watched("jump") + pressZ("<binding_check><name>jump</name></binding_check>"),
     framesWith(kButton1Press), {"10 key a 1 0", "15 key z 1 0", "30 key a 0 1", "35 key z 0 1"}},
    {"BindingCheckOnRiseIsTrueOnce",
     pressZ("<binding_check><name>jump</name><filter>on_rise</filter></binding_check>") + watched("jump"),
     framesWith(kButton1Press), {"10 key a 1 0", "10 key z 1 0", "15 key z 0 1", "30 key a 0 1"}},
    {"BindingCheckOfNoBindingIsFalse", pressZ("<binding_check><name>fly</name></binding_check>") + watched("jump"),
     framesWith(kButton1Press), {"10 key a 1 0", "30 key a 0 1"}},
    // Inverted, a name of no binding holds: z follows button 2 alone.
    {"BindingCheckOfNoBindingInverted",
     pressZ("<binding_check><name>fly</name><inverted>true</inverted></binding_check><button>2</button>"),
     framesWith({kButton2Up, "", kButton2Down, "", kButton2Up, ""}), {"10 key z 1 0", "20 key z 0 1"}},
    // An empty name watches none of the game's unnamed bindings.
    {"BindingCheckWithoutName", pressZ("<binding_check></binding_check>") + kUnnamedOnButton1,
     framesWith(kButton1Press), {"10 key a 1 0", "30 key a 0 1"}},
    {"BindingCheckIntervalIsAccepted",
     pressZ("<binding_check><name>jump</name><interval>100</interval></binding_check>") + watched("jump"),
     framesWith(kButton1Press), {"10 key a 1 0", "10 key z 1 0", "30 key a 0 1", "30 key z 0 1"}},
    // The pointer is on from the game's start: z follows button 2.
    {"MouseEnabled", "<mouse_pointer></mouse_pointer>" + pressZ("<mouse_enabled/><button>2</button>"),
     framesWith({kButton2Up, "", kButton2Down, "", kButton2Up, ""}), {"10 key z 1 0", "20 key z 0 1"}},
    // The filter has no effect: on_rise still holds while the pointer is on.
    {"MouseEnabledIgnoresTheFilter",
     "<mouse_pointer></mouse_pointer>" + pressZ("<mouse_enabled><filter>on_rise</filter></mouse_enabled><button>2</button>"),
     framesWith({kButton2Up, "", kButton2Down, "", "", "", kButton2Up, ""}), {"10 key z 1 0", "30 key z 0 1"}},
    {"MouseEnabledPointerOff",
     "<mouse_pointer><enabled>false</enabled></mouse_pointer>" + pressZ("<mouse_enabled/><button>2</button>"),
     framesWith({kButton2Up, "", kButton2Down, "", kButton2Up, ""}), {}},
    {"MouseEnabledWithoutPointer", pressZ("<mouse_enabled/><button>2</button>"),
     framesWith({kButton2Up, "", kButton2Down, "", kButton2Up, ""}), {}},
};

INSTANTIATE_TEST_SUITE_P(State, ConditionTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DistanceConditionReader, ReportsAnUnknownAxis)
{
    GridScene scene(pressZ("<distance_to_base><axis>w</axis></distance_to_base>") +
                    pressZ("<distance_between_controllers><axis>up</axis></distance_between_controllers>"));
    EXPECT_EQ(scene.errors(), (std::vector<std::string>{
                                  "DistanceToBaseCondition::DistanceToBaseCondition: invalid axis string \"w\"\n",
                                  "DistanceCondition::DistanceCondition: invalid axis string \"up\"\n"}));
}

}  // namespace
}  // namespace gridtest
