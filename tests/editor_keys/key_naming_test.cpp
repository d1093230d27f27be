// A pressed key's name: the key of the keyboard where the desktop says which
// it was (its X keycode), whatever the layout made of it; else Qt's key
// through its virtual-key code; the empty name for keys the tables lack.
#include <gtest/gtest.h>

#include "editor/dialogs/keys/KeyEventNaming.h"

#include <Qt>

#include <vector>

namespace {

using velkaro::editor::keyNameOfPress;
using velkaro::editor::takenKeycode;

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
        {"media key by Qt's key", Qt::Key_VolumeUp, false, 0, "volume_up"},
        {"media key by its keycode", Qt::Key_VolumeUp, false, 123, "volume_up"},
        {"refresh by its keycode", Qt::Key_Reload, false, 181, "browser_refresh"},
        {"my computer by its keycode", Qt::Key_Explorer, false, 165, "app1"},
        {"calculator by its keycode", Qt::Key_Calculator, false, 148, "app2"},
        {"print screen", Qt::Key_Print, false, 107, "printscreen"},
        {"pause", Qt::Key_Pause, false, 127, "break"},
        {"altgr is right alt", Qt::Key_AltGr, false, 108, "right_alt"},
        {"the menu key is no key name", Qt::Key_Menu, false, 135, ""},
        {"a key Qt does not know", 0, false, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyNameOfPress(c.qtKey, c.keypad, c.keycode), c.name) << c.what;
    }
}

// Of the keys held when the desktop took the keyboard (X keycodes,
// ascending), the one it took: a key other than the modifiers someone holds
// for a shortcut.
TEST(KeyNaming, TheKeyTheDesktopTookIsTheHeldKeyBesideTheModifiers) {
    const struct {
        const char* what;
        std::vector<unsigned> held;
        unsigned taken;
    } cases[] = {
        {"print alone", {107}, 107},
        {"alt and print", {64, 107}, 107},
        {"control, shift and a media key", {37, 50, 123}, 123},
        {"the windows key alone", {133}, 133},
        {"two modifiers: the first", {50, 133}, 50},
        {"a key the tables do not name beside shift", {50, 135}, 50},
        {"only keys the tables do not name: the first", {135, 150}, 135},
        {"nothing held", {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(takenKeycode(c.held), c.taken) << c.what;
    }
}

}  // namespace
