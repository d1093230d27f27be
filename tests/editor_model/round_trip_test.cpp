// The corpus of configurations: every keyword of the file format is used,
// and reading, saving and reading again gives the same records, while saving
// again gives the same bytes.
#include "ModelTestSupport.h"

#include "editor/model/EditorGame.h"
#include "editor/model/GameFileLoader.h"
#include "editor/model/GameFileWriter.h"
#include "editor/model/ModelDump.h"

#include <algorithm>
#include <filesystem>
#include <set>

using namespace velkaro::editor;
using modeltest::readFile;
using modeltest::TempFolder;

namespace {

// Takes each file with the .zvk extension directly in the corpus folder of the sources, without
// going into subfolders. The paths are sorted so that every run visits the files in the same
// order.
std::vector<std::string> corpusFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(modeltest::source("corpus"))) {
        if (entry.path().extension() == ".zvk") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Owns the games of one read. The two members hand them on in the order the reader gave them: as
// mutable pointers for the writer, and as const pointers for the dump.
struct Loaded {
    std::vector<std::unique_ptr<EditorGame>> games;
    std::vector<EditorGame*> pointers() const {
        std::vector<EditorGame*> result;
        for (const auto& game : games) result.push_back(game.get());
        return result;
    }
    std::string dump() const {
        std::vector<const EditorGame*> result;
        for (const auto& game : games) result.push_back(game.get());
        return dumpGames(result);
    }
};

// EXPECT_TRUE does not stop the test, so a failed read reports the loader's error and returns
// whatever games were loaded. The callers' own checks then fail as well.
Loaded load(const std::string& path) {
    Loaded loaded;
    std::string error;
    EXPECT_TRUE(loadGameConfigurationFile(path, loaded.games, error)) << error;
    return loaded;
}

// An ASSERT in a void helper returns only from the helper. After a failed save the test goes on,
// and the later read of that file fails.
void save(const Loaded& loaded, const std::string& path) {
    std::string error;
    ASSERT_TRUE(saveGameConfigurationFile(loaded.pointers(), path, error)) << error;
}

// The corpus file's own bytes are never compared with a save. The records are compared through
// their dumps, and bytes are compared only between two saves that both come from the writer.
TEST(Corpus, ReadSaveReadKeepsTheRecordsAndSavingIsStable) {
    const auto files = corpusFiles();
    // An empty corpus would let the loop pass without checking a single file.
    ASSERT_FALSE(files.empty());
    // One folder serves every file: each corpus file's saves overwrite the once.zvk and twice.zvk
    // left by the file before.
    TempFolder folder;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Loaded first = load(file);
        // The test ends at the first corpus file that loads no game.
        ASSERT_FALSE(first.games.empty());
        save(first, folder.file("once.zvk"));
        const Loaded second = load(folder.file("once.zvk"));
        // The second read is of the writer's file, so equal dumps mean the save kept every record
        // the reader got from the corpus file.
        EXPECT_EQ(second.dump(), first.dump());
        save(second, folder.file("twice.zvk"));
        // The records of the second save have only passed through the writer and the reader, so
        // equal bytes mean saving settles after one save.
        EXPECT_EQ(readFile(folder.file("twice.zvk")), readFile(folder.file("once.zvk")));
    }
}

// Every element name the corpus uses, at any depth.
void collectNames(const tavrinXML::Node& node, std::set<std::string>& names) {
    // The set keeps each name once, so the names of all corpus files gather in one set. The
    // recursion goes as deep as the elements are nested.
    names.insert(node.name);
    for (const auto* child : node.children) collectNames(*child, names);
}

TEST(Corpus, UsesEveryKeywordOfTheFileFormat) {
    // A keyword counts as used wherever an element of that name appears, at any depth and under
    // any parent. This test therefore does not show that each keyword stands in its proper place.
    const char* keywords[] = {
        // root, game keys, groups and quick bindings
        "game_list", "game", "full_name", "version", "author", "description", "required_schema_version",
        "requires_schema_version", "exe_name", "steam_appid", "window_title_match", "controller_manager_mode",
        "game_mode", "game_type", "invisible", "alternate", "global_zvk_disabled", "mouse_pointer", "quick_bindings",
        "joystick_config", "binding", "binding_group", "name", "enabled", "controller", "which",
        // binding
        "conditions", "actions", "toggle", "start_disabled", "hand",
        // actions and their arguments
        "key", "mouse_set_origin", "mouse_button", "mouse_enable", "center_and_enable_mouse", "toggle_mouse_mode",
        "set_mouse_mode", "mouse_wheel", "disable_binding", "enable_binding", "disable_binding_group",
        "enable_binding_group", "print_mouse_pos", "click_grid", "key_grid", "action_grid", "type_string",
        "adjust_filter", "mouse_toggle_absolute", "sensitivity_multiplier", "force_freelook_blend",
        "disable_mouselook", "disable_freelook", "calibrate_spin_speed", "reset_binding", "set_joystick_mode",
        "set_active_pixels", "calibrate_relative_cursor", "show_on_screen_keyboard", "disable_active_game",
        "spin_view", "sync_relative_cursor", "off_only", "on_only", "delay_on", "delay_off", "disable_time",
        "repeat", "repeat_on_duration", "repeat_off_duration", "auto_off", "hidden", "delay_count", "click_pos",
        "inverted", "toggle_mode", "toggle_on_off", "mode", "direction", "duration", "force_off_bindings",
        "string", "auto_enter", "chat_key", "interval", "near_or_far", "up_or_down", "multiplier", "spin_mult",
        "dead_zone", "horiz", "vert", "degrees", "speed", "num_cols", "num_rows", "pin", "click_pos_list", "pos",
        "horizontal_resolution", "vertical_resolution", "change_aspect_mode", "key_list", "action_list",
        "delay_string",
        // conditions and their arguments
        "button", "trigger", "joystick", "point_gesture", "tilt_gesture", "velocity_gesture", "binding_check",
        "mouse_enabled", "key_press", "distance_to_base", "distance_between_controllers", "hold_duration",
        "double_tap_time", "double_tap", "filter", "exclusive_hold", "action", "threshold", "only_in_grid_cell",
        "angle", "disable_exclusive_check", "velocity", "offset", "distance", "axis",
        // joystick configuration
        "diag_size", "auto_bind", "mouse_move_motion_multiplier", "mouse_move_exponent",
        "mouse_move_quick_turn_start", "mouse_move_quick_turn_mult", "mouse_move_quick_turn_accel",
        "mouse_move_horiz_sensitivity", "mouse_move_vert_sensitivity", "allow_mouse_move_test_conditions",
        // mouse pointer
        "slide_sides", "use_mouselook_plus", "sensitivity", "vert_sensitivity_scale", "horiz_sensitivity_scale",
        "acceleration", "fps_stick_enabled", "fps_invert_pitch", "fps_stick_speed", "absolute", "angle_mode_offset",
        "freelook_max_angle", "freelook_max_speed", "freelook_horiz_sensitivity_scale",
        "freelook_vert_sensitivity_scale", "freelook_dead_zone_radius", "freelook_exponent",
        "freelook_max_blend_time", "fixed_pixel_width", "fixed_pixel_height", "active_horiz_pixels",
        "active_vert_pixels", "lock_relative_cursor_to_window", "lock_absolute_cursor_to_window",
        "lock_absolute_client_bounds", "lock_relative_client_bounds", "center_to_window", "auto_calibrate",
        "calibration_rate", "calibration_steps", "sync_relative_to_absolute", "app_recenters_mouse",
    };
    std::set<std::string> used;
    for (const std::string& file : corpusFiles()) {
        std::vector<std::string> errors;
        // The element names are counted as the XML text has them, whatever the game loader makes
        // of them. A null root, from a file that does not parse, stops the test and names the
        // file.
        std::unique_ptr<tavrinXML::Node> root(tavrinXML::Parser::getInstance()->parseXMLfile(file, errors));
        ASSERT_NE(root, nullptr) << file;
        collectNames(*root, used);
    }
    // Each keyword that no corpus file uses fails on its own and names itself.
    for (const char* keyword : keywords) EXPECT_TRUE(used.count(keyword)) << keyword;
}

}  // namespace
