// The rules of the pointer and joystick dialogs that need no window: the
// mode vocabulary of the pointer dialog, the game type and mode a pointer
// gives its game, the controller lists, the joystick modes, key sets and
// icon captions, and the copies between a record and a dialog.
#include <gtest/gtest.h>

#include "editor/dialogs/ControllerChoice.h"
#include "editor/dialogs/JoystickSettings.h"
#include "editor/dialogs/PointerModes.h"
#include "editor/dialogs/PointerValues.h"
#include "editor/model/EditorJoystickConfig.h"
#include "editor/model/EditorMousePointer.h"

namespace {

using namespace velkaro::editor;

// Each mode text maps to a Mode item, the text written back from that item, a filter entry and a
// panel; matching is exact and case-sensitive, so "Freelook" counts as unknown.
TEST(PointerModesTest, ModeTextsOpenTheirItemFilterEntryAndPanel) {
    const struct {
        const char* mode;
        int item;
        const char* written;
        int filterEntry;
        PointerPanel panel;
    } cases[] = {
        {"wand", 0, "wand", 0, PointerPanel::Wand},
        {"mouselook", 1, "mouselook", 1, PointerPanel::Mouselook},
        {"fps", 1, "mouselook", 1, PointerPanel::Mouselook},
        {"mouselook+", 2, "mouselook+", 2, PointerPanel::Mouselook},
        {"mouselook_plus", 2, "mouselook+", 2, PointerPanel::Mouselook},
        {"freelook", 3, "freelook", 3, PointerPanel::Freelook},
        {"hybrid", 4, "hybrid", 4, PointerPanel::Hybrid},
        {"akimbo", 5, "akimbo", 5, PointerPanel::Hybrid},
        {"two_controller", 5, "akimbo", 5, PointerPanel::Hybrid},
        {"wheel", 6, "wheel", 6, PointerPanel::None},
        {"position", 7, "position", 7, PointerPanel::None},
        {"orientation", 8, "orientation", 8, PointerPanel::None},
        {"flight_stick", 9, "flight_stick", 9, PointerPanel::None},
        {"direct_angle", 10, "direct_angle", 10, PointerPanel::None},
        {"debug", 11, "debug", 1, PointerPanel::Mouselook},
        // Unknown texts, and a case that differs, open as Wand on the
        // mouselook panel and are written back as "wand".
        {"spin_view", 0, "wand", 1, PointerPanel::Mouselook},
        {"Freelook", 0, "wand", 1, PointerPanel::Mouselook},
        {"", 0, "wand", 1, PointerPanel::Mouselook},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(pointerModeItem(c.mode), c.item);
        // Feeding the item back through pointerModeText gives what OK writes: aliases such as fps
        // come back as "mouselook".
        EXPECT_EQ(pointerModeText(pointerModeItem(c.mode)), c.written);
        EXPECT_EQ(openingFilterEntry(c.mode), c.filterEntry);
        EXPECT_EQ(openingPanel(c.mode), c.panel);
    }
}

// The expected array gives one panel per filter entry: entries 1, 2 and 6 to 10 show Mouselook, 4
// and 5 Hybrid, and any index outside the list, such as -1, also Mouselook.
TEST(PointerModesTest, FilterEntriesShowTheirPanelAndAnyOtherClickTheMouselookPanel) {
    const PointerPanel expected[] = {PointerPanel::Wand,      PointerPanel::Mouselook, PointerPanel::Mouselook,
                                     PointerPanel::Freelook,  PointerPanel::Hybrid,    PointerPanel::Hybrid,
                                     PointerPanel::Mouselook, PointerPanel::Mouselook, PointerPanel::Mouselook,
                                     PointerPanel::Mouselook, PointerPanel::Mouselook};
    for (int entry = 0; entry < kModeFilterEntryCount; ++entry) {
        EXPECT_EQ(filterEntryPanel(entry), expected[entry]) << entry;
    }
    EXPECT_EQ(filterEntryPanel(-1), PointerPanel::Mouselook);
}

// Only the listed six pointer modes give the game a type, always "fps", and mouselook+ gives the
// game mode "mouselook"; aliases, wand, debug, a capitalised or an empty mode give empty texts.
TEST(PointerModesTest, PointerModeGivesTheGameItsTypeAndMode) {
    const struct {
        const char* pointerMode;
        const char* type;
        const char* mode;
    } cases[] = {
        {"mouselook", "fps", "mouselook"}, {"mouselook+", "fps", "mouselook"}, {"freelook", "fps", "freelook"},
        {"dual_analog", "fps", "dual_analog"}, {"hybrid", "fps", "hybrid"}, {"akimbo", "fps", "akimbo"},
        {"wand", "", ""}, {"mouselook_plus", "", ""}, {"two_controller", "", ""}, {"debug", "", ""},
        {"Mouselook", "", ""}, {"", "", ""},
    };
    for (const auto& c : cases) {
        const GameTypeAndMode game = gameTypeAndModeOf(c.pointerMode);
        EXPECT_EQ(game.type, c.type) << c.pointerMode;
        EXPECT_EQ(game.mode, c.mode) << c.pointerMode;
    }
}

// Player and hand are indexes: player 0 or 1, hand 0 for Left and 1 for Right; any text not
// matched exactly opens as player 0 with the hand chosen by the UnknownHand argument.
TEST(ControllerChoiceTest, ControllerTextsAsPlayerAndHand) {
    const struct {
        const char* controller;
        UnknownHand unknown;
        int player;
        int hand;
    } cases[] = {
        {"P1L", UnknownHand::Right, 0, 0}, {"P1R", UnknownHand::Left, 0, 1}, {"P2L", UnknownHand::Right, 1, 0},
        {"P2R", UnknownHand::Left, 1, 1},
        // The joystick dialog shows an unknown text as Player 1, Left; the
        // pointer dialog as Player 1, Right.
        {"", UnknownHand::Left, 0, 0}, {"p2r", UnknownHand::Left, 0, 0}, {"P3L", UnknownHand::Right, 0, 1},
    };
    for (const auto& c : cases) {
        const PlayerAndHand shown = playerAndHandOf(c.controller, c.unknown);
        EXPECT_EQ(shown.player, c.player) << c.controller;
        EXPECT_EQ(shown.hand, c.hand) << c.controller;
    }
    // controllerOf is the inverse for the four known pairs.
    EXPECT_EQ(controllerOf(0, 0), "P1L");
    EXPECT_EQ(controllerOf(0, 1), "P1R");
    EXPECT_EQ(controllerOf(1, 0), "P2L");
    EXPECT_EQ(controllerOf(1, 1), "P2R");
}

// Each list maps an unknown or differently cased text to item 0, so "8_WAY" is written back as
// "4_way" and "WASD" as "none".
TEST(JoystickChoicesTest, ModesKeySetsAndCaptions) {
    const struct {
        const char* mode;
        int item;
        const char* written;
    } modes[] = {{"4_way", 0, "4_way"}, {"8_way", 1, "8_way"}, {"blend", 2, "blend"},
                 {"mouse_move", 3, "mouse_move"}, {"", 0, "4_way"}, {"8_WAY", 0, "4_way"}};
    for (const auto& c : modes) {
        EXPECT_EQ(joystickModeItem(c.mode), c.item) << c.mode;
        EXPECT_EQ(joystickModeText(joystickModeItem(c.mode)), c.written) << c.mode;
    }
    const struct {
        const char* text;
        int item;
        const char* written;
    } keySets[] = {{"none", 0, "none"},         {"wasd", 1, "wasd"},         {"arrows", 2, "arrows"},
                   {"ijkl", 3, "ijkl"},         {"num_4way", 4, "num_4way"}, {"num_8way", 5, "num_8way"},
                   {"WASD", 0, "none"},         {"", 0, "none"}};
    for (const auto& c : keySets) {
        EXPECT_EQ(autoBindItem(c.text), c.item) << c.text;
        EXPECT_EQ(autoBindText(autoBindItem(c.text)), c.written) << c.text;
    }
    const struct {
        const char* controller;
        const char* caption;
    } captions[] = {{"P1L", "Player 1\nLeft"}, {"P1R", "Player 1\nRight"}, {"P2L", "Player 2\nLeft"},
                    {"P2R", "Player 2\nRight"}, {"", "Player 1\nLeft"},       {"right", "Player 1\nLeft"}};
    // joystickCaption returns a C string, hence EXPECT_STREQ; an unknown controller is captioned
    // Player 1, Left, as the joystick dialog shows it.
    for (const auto& c : captions) EXPECT_STREQ(joystickCaption(c.controller), c.caption) << c.controller;
}

TEST(PointerValuesTest, DialogDefaultsAndTheCopyBothWays) {
    const PointerValues defaults;
    EXPECT_EQ(defaults[PointerKey::Mode], "mouselook");
    EXPECT_EQ(defaults[PointerKey::FreelookMaxAngle], "45");
    EXPECT_EQ(defaults[PointerKey::FreelookDeadZoneRadius], "0.00");
    // UseMouselookPlus has no default text, which the dialog shows unticked.
    EXPECT_EQ(defaults[PointerKey::UseMouselookPlus], "");

    // Every value lands under its own keyword and back; the texts the dialog
    // does not show stay as they were.
    EditorMousePointer pointer;
    pointer.setFpsStickSpeed("2.5");
    pointer.setAngleModeOffset("90 0 0");
    pointer.setAppRecentersMouse("true");
    pointer.setGroup("combat");
    PointerValues values;
    // Each key gets "v_" plus its own keyword, so any stored text shows which key wrote it.
    for (size_t i = 0; i < kPointerKeyCount; ++i) {
        values.set(static_cast<PointerKey>(i), std::string("v_") + PointerValues::keyword(static_cast<PointerKey>(i)));
    }
    values.storeInto(pointer);
    // Every record text must equal "v_" plus its own keyword, except three texts the dialog does
    // not carry, which keep their earlier values, and fps_stick_enabled and fps_invert_pitch,
    // which come out "false".
    for (const auto& [key, text] : pointer.texts()) {
        SCOPED_TRACE(key);
        if (key == "fps_stick_speed") {
            EXPECT_EQ(text, "2.5");
        } else if (key == "angle_mode_offset") {
            EXPECT_EQ(text, "90 0 0");
        } else if (key == "app_recenters_mouse") {
            EXPECT_EQ(text, "true");
        } else if (key == "fps_stick_enabled" || key == "fps_invert_pitch") {
            EXPECT_EQ(text, "false");
        } else {
            EXPECT_EQ(text, "v_" + key);
        }
    }
    EXPECT_EQ(pointer.getGroup(), "combat");
    // Reading the record back gives the same values, so the copy loses nothing either way.
    EXPECT_EQ(PointerValues::of(pointer), values);

    // An empty mode opens as "wand".
    pointer.setMode("");
    EXPECT_EQ(PointerValues::of(pointer)[PointerKey::Mode], "wand");
}

// Texts are given in the settings' order, not the record's: the fourth, "0.1", becomes dead_zone,
// and the last three go to the quick-turn accel, mult and start.
TEST(JoystickSettingsTest, TheThirteenTextsGoToTheirRecordFieldsOnly) {
    EditorJoystickConfig config;
    config.setDescription("kept");
    config.setDiagSize("0.3");
    config.setGroup("menu");
    JoystickSettings settings{"Camera", "P2R", "mouse_move", "0.1", "wasd", "8", "2", "0.7", "1.3",
                              "true", "3", "2.5", "0.9"};
    settings.storeInto(config);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"name", "Camera"},
        {"description", "kept"},
        {"controller", "P2R"},
        {"mode", "mouse_move"},
        {"auto_bind", "wasd"},
        {"mouse_move_motion_multiplier", "8"},
        {"mouse_move_exponent", "2"},
        {"mouse_move_quick_turn_start", "0.9"},
        {"mouse_move_quick_turn_mult", "2.5"},
        {"mouse_move_quick_turn_accel", "3"},
        {"mouse_move_horiz_sensitivity", "1.3"},
        {"mouse_move_vert_sensitivity", "0.7"},
        {"dead_zone", "0.1"},
        {"allow_mouse_move_test_conditions", "true"},
        {"diag_size", "0.3"},
    };
    // texts() is compared as an ordered list, so the record's key order is checked too, along with
    // description and diag_size keeping their earlier values.
    EXPECT_EQ(config.texts(), expected);
    EXPECT_EQ(config.getGroup(), "menu");
    EXPECT_EQ(JoystickSettings::of(config), settings);
}

}  // namespace
