// The sheet against our stylesheet and pictures: a game that uses every
// place on the controller picture twice and every kind of condition picture
// gets a stylesheet rule for each label and finds each picture it names, in
// the source tree and in the program folder's copy.
#include "BindingSheetTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;

// Each button word gives a place named "button_" plus the word.
const char* const kButtons[] = {"1", "2", "3", "4", "start", "bumper", "joystick"};
// "any" maps to the plain "joystick" place; every other direction gives "joystick_" plus the
// direction.
const char* const kJoystickDirections[] = {"left", "right", "up", "down", "up_left",
                                           "up_right", "down_left", "down_right", "any"};
// Each row holds a gesture element name and then its directions. Unused slots are null because the
// array is zero-filled, and the loop below stops at the first null.
const char* const kGestures[][8] = {
    {"point_gesture", "left", "right", "up", "down"},
    {"tilt_gesture", "left", "right", "up", "down", "cw", "ccw"},
    {"velocity_gesture", "left", "right", "up", "down", "forward", "backward", "any"},
};

// Every simple binding twice (so both labels of each place are used), and
// every gesture, alone and after each button.
std::string everyPlaceAndPicture(Strings& expectedLabels)
{
    std::string bindings;
    for (const char* controller : {"P1L", "P1R"}) {
        // P1L is the left hand, and label classes start with the hand.
        const std::string hand = std::string(controller) == "P1L" ? "left" : "right";
        std::vector<std::pair<std::string, std::string>> simple;  // condition, place
        for (const char* which : kButtons)
            simple.emplace_back(button(controller, which), "button_" + std::string(which));
        simple.emplace_back("<trigger><controller>" + std::string(controller) + "</controller></trigger>", "trigger");
        for (const char* direction : kJoystickDirections) {
            const std::string place = std::string(direction) == "any" ? "joystick" : "joystick_" + std::string(direction);
            simple.emplace_back(joystick(controller, direction), place);
        }
        for (const auto& [condition, place] : simple) {
            // Two bindings per place fill both labels. P1R button 1 gives right_button_1_a and
            // right_button_1_b.
            for (const char* suffix : {"_a", "_b"}) {
                bindings += binding(place + suffix, condition, key("k"));
                expectedLabels.push_back(hand + "_" + place + suffix);
            }
        }
        for (const auto& gesture : kGestures) {
            // d starts at 1 because slot 0 holds the element name.
            for (int d = 1; d < 8 && gesture[d] != nullptr; ++d) {
                const std::string element = std::string("<") + gesture[0] + "><controller>" + controller +
                                            "</controller><direction>" + gesture[d] + "</direction>";
                bindings += binding(gesture[0], element + "</" + gesture[0] + ">", key("g"));
                // Only point gestures also get versions with a button inside the gesture, one per
                // button word.
                if (std::string(gesture[0]) != "point_gesture")
                    continue;
                for (const char* which : kButtons) {
                    bindings += binding("point after " + std::string(which),
                                        element + "<button><controller>" + controller + "</controller><which>" +
                                            which + "</which></button></point_gesture>",
                                        key("p"));
                }
            }
        }
    }
    return bindings;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    // A missing file reads as an empty string, which the test rejects.
    text << in.rdbuf();
    return text.str();
}

TEST_F(BindingSheetTest, EveryLabelHasItsPlaceAndEveryPictureExists)
{
    Strings expectedLabels;
    Game* game = loadOne("every.zvk", "<full_name>Every place</full_name>" + everyPlaceAndPicture(expectedLabels));
    for (const std::string& resources :
         {std::string(VELKARO_SOURCE_DIR) + "/resources", std::string(VELKARO_BINARY_DIR) + "/bin/configuration_resources"}) {
        SCOPED_TRACE(resources);
        for (const bool header : {true, false}) {
            const auto page = sheet(game, 1, header, resources);
            Strings labels = labelClasses(*page);
            // Both lists are sorted, so only the set of labels is compared, not their page order.
            std::sort(labels.begin(), labels.end());
            Strings expected = expectedLabels;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(labels, expected);

            const std::string stylesheet = readFile(resources + "/css/gamecfg.css");
            ASSERT_FALSE(stylesheet.empty());
            EXPECT_EQ(page->texts("//h:link/@href"), Strings{"file://" + resources + "/css/gamecfg.css"});
            for (const std::string& labelClass : labels)
                EXPECT_NE(stylesheet.find("div." + labelClass + " {"), std::string::npos) << labelClass;

            std::set<std::string> missing;
            for (const std::string& source : page->texts("//h:img/@src")) {
                // rfind at position 0 is a prefix test: any picture not under this folder's
                // images, such as a "../images/" fallback, counts as missing.
                if (source.rfind("file://" + resources + "/images/", 0) != 0)
                    missing.insert(source);
            }
            EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
        }
    }
}

}  // namespace
}  // namespace enginetest
