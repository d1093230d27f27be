/*
 * Builds the benchmark game file as XML text, deriving each binding only from its index: small
 * functions pick names from fixed tables by the index modulo the table's length, so one shape
 * always gives the same text. benchConfiguration writes the header, the optional mouselook pointer
 * and both joystick configurations. It then writes the generated bindings, then the bindings that
 * check missing names, and closes the game list.
 */
#include "bench/BenchConfiguration.h"

#include <sstream>

namespace bench {
namespace {

const char* const kButtons[] = {"1", "2", "3", "4", "start", "bumper", "joystick"};
const char* const kFilters[] = {"normal", "hold", "double_tap", "on_rise", "on_fall", "on_hold", "normal", "inverted"};
const char* const kKeys[] = {"a", "b", "c", "e", "f", "g", "q", "r", "t", "x", "z", "space", "left_shift",
                             "left_ctrl", "tab", "enter", "1", "2", "3", "4"};
const char* const kDirections[] = {"up", "down", "left", "right", "any"};
const char* const kMouseButtons[] = {"left", "right", "middle"};

// Alternates by parity: even gives P1L, odd gives P1R.
const char* controllerOf(int i)
{
    return i % 2 == 0 ? "P1L" : "P1R";
}

std::string buttonCondition(int i)
{
    std::ostringstream text;
    // The button cycles by i % 7 and the controller switches every seven indices, so 0..6 cover
    // every button on P1L and 7..13 on P1R; the filter cycles by i % 8 on its own. For i = 9 this
    // gives button "3" on P1R with filter "hold".
    text << "<button><which>" << kButtons[i % 7] << "</which><controller>" << controllerOf(i / 7) << "</controller>"
         << "<filter>" << kFilters[i % 8] << "</filter></button>";
    return text.str();
}

std::string triggerCondition(int i)
{
    std::ostringstream text;
    // The threshold runs from 0.1 to 0.7 in steps of 0.1, and every third index adds a release
    // action; i = 3 gives P1R, threshold 0.4, release.
    text << "<trigger><controller>" << controllerOf(i) << "</controller><threshold>" << 0.1 + 0.1 * (i % 7)
         << "</threshold>" << (i % 3 == 0 ? "<action>release</action>" : "") << "</trigger>";
    return text.str();
}

// Joystick conditions read the left controller's four-direction
// configuration.
std::string joystickCondition(int i)
{
    return std::string("<joystick><controller>P1L</controller><direction>") + kDirections[i % 5] +
           "</direction></joystick>";
}

std::string action(int i)
{
    std::ostringstream text;
    // Cases 0 and 1 press a plain key, while the others add a mouse button, a repeat, delays with
    // a wheel turn, or an auto-off. For i = 4: key kKeys[7] "r" with delays 20 and 15, and wheel
    // "up".
    switch (i % 6) {
    case 0:
    case 1:
        text << "<key>" << kKeys[i % 20] << "</key>";
        break;
    case 2:
        text << "<mouse_button>" << kMouseButtons[i % 3] << "</mouse_button>";
        break;
    case 3:
        text << "<key><which>" << kKeys[(i + 7) % 20] << "</which><repeat>true</repeat></key>";
        break;
    case 4:
        text << "<key><which>" << kKeys[(i + 3) % 20] << "</which><delay_on>20</delay_on><delay_off>15</delay_off>"
             << "</key><mouse_wheel>" << (i % 2 == 0 ? "up" : "down") << "</mouse_wheel>";
        break;
    default:
        text << "<mouse_button><which>" << kMouseButtons[i % 3] << "</which><auto_off>40</auto_off></mouse_button>";
        break;
    }
    return text.str();
}

std::string conditions(int i)
{
    // Half the bindings test a button, a quarter a trigger, a quarter the joystick. For i = 5: a
    // button condition plus triggerCondition(6), since 5 % 5 == 0.
    switch (i % 4) {
    case 0:
    case 1:
        // Every fifth button binding also asks for a pulled trigger.
        return buttonCondition(i) + (i % 5 == 0 ? triggerCondition(i + 1) : "");
    case 2:
        return triggerCondition(i);
    default:
        return joystickCondition(i);
    }
}

}  // namespace

std::string benchConfiguration(const ConfigurationShape& shape)
{
    std::ostringstream file;
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game_list><game>"
         << "<full_name>Bench</full_name><exe_name>bench.exe</exe_name>\n";
    if (shape.mouselookPointer)
        file << "<mouse_pointer><mode>mouselook</mode><controller>P1R</controller></mouse_pointer>\n";
    file << "<joystick_config><controller>P1L</controller><mode>4_way</mode></joystick_config>\n"
         << "<joystick_config><controller>P1R</controller><mode>mouse_move</mode></joystick_config>\n";
    // Generated bindings are named b0, b1, ..., so no name starting with "missing" exists among
    // them.
    for (int i = 0; i < shape.bindings; ++i) {
        file << "<binding><name>b" << i << "</name><conditions>" << conditions(i) << "</conditions><actions>"
             << action(i) << "</actions></binding>\n";
    }
    // Each check names missing<i>, which no binding in this file carries.
    for (int i = 0; i < shape.missingBindingChecks; ++i) {
        file << "<binding><conditions><binding_check><name>missing" << i << "</name></binding_check></conditions>"
             << "<actions><key>" << kKeys[i % 20] << "</key></actions></binding>\n";
    }
    file << "</game></game_list>\n";
    return file.str();
}

}  // namespace bench
