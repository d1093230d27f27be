// A pressed key's name: the key of the keyboard where the desktop says which
// it was (its X keycode), whatever the layout made of it; else Qt's key
// through its virtual-key code; the empty name for keys the tables lack.
#include <gtest/gtest.h>

#include "editor/dialogs/keys/KeyEventNaming.h"

#include <Qt>

namespace {

using velkaro::editor::keyNameOfPress;

TEST(KeyNaming, PressedKeysAreNamedByTheKeyTables) {
    const struct {
        const char* what;
        int qtKey;
        bool keypad;
        std::uint32_t keycode;
        const char* name;
    } cases[] = {
        {"letter", Qt::Key_G, false, 0, "g"},
        {"left shift by Qt's key", Qt::Key_Shift, false, 0, "left_shift"},
        {"right shift by its keycode", Qt::Key_Shift, false, 62, "right_shift"},
        {"right control", Qt::Key_Control, false, 105, "right_ctrl"},
        {"the key, not the layout's letter", Qt::Key_Q, false, 38, "a"},
        {"keypad enter", Qt::Key_Enter, true, 0, "num_enter"},
        {"keypad enter by its keycode", Qt::Key_Enter, true, 104, "num_enter"},
        {"enter", Qt::Key_Return, false, 36, "enter"},
        {"keypad digit", Qt::Key_1, true, 0, "num_1"},
        {"keypad digit without num lock", Qt::Key_End, true, 87, "num_1"},
        {"digit", Qt::Key_1, false, 0, "1"},
        {"escape", Qt::Key_Escape, false, 0, "esc"},
        {"function key", Qt::Key_F10, false, 0, "F10"},
        {"punctuation", Qt::Key_Apostrophe, false, 0, "'"},
        {"media key by Qt's key", Qt::Key_VolumeUp, false, 123, "volume_up"},
        {"the menu key is no key name", Qt::Key_Menu, false, 135, ""},
        {"a key Qt does not know", 0, false, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyNameOfPress(c.qtKey, c.keypad, c.keycode), c.name) << c.what;
    }
}

}  // namespace
