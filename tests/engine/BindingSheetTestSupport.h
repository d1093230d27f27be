// Shared pieces of the binding sheet tests: configuration snippets, and a
// fixture that loads a game and reads back the sheets it writes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "tests/support/XhtmlPage.h"

namespace enginetest {

// A binding element; description is left out when null.
std::string binding(const std::string& name, const std::string& conditions, const std::string& actions,
                    const char* description = "shown", const std::string& extra = "");
// A button condition of a controller ("P1L", "P1R") and a button word.
std::string button(const std::string& controller, const std::string& which, const std::string& extra = "");
std::string joystick(const std::string& controller, const std::string& direction);
std::string key(const std::string& name);

class BindingSheetTest : public EngineTest {
public:
    // Writes the game's sheet into the test's folder and reads it back.
    std::unique_ptr<velkarotest::XhtmlPage> sheet(Game* game, int style, bool header = true,
                                                  const std::string& resources = "");

    // "class:text" of each font of the label whose class is given, in order.
    static std::vector<std::string> label(const velkarotest::XhtmlPage& page, const std::string& labelClass);
    // The class of every label on the controller pictures, in page order.
    static std::vector<std::string> labelClasses(const velkarotest::XhtmlPage& page);
    // The names of the complex bindings, per row of the complex table.
    static std::vector<std::vector<std::string>> complexRows(const velkarotest::XhtmlPage& page);
};

}  // namespace enginetest
