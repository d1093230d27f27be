/*
 * Loads a configuration file into an in-process replay host whose event log writes to an anonymous
 * temporary file. Then, holding the engine mutex, it walks the engine's game list and turns each
 * game into "key: value" text lines. Keys carry a path-like prefix (g0, g0 b1, g0 b1 c2), so every
 * line says which game, binding, condition or action it belongs to. GameInside reads Game members
 * that have no getter. Lines keeps each value on one line, and number prints every numeric field
 * the same way, so equal engine states give equal lines.
 */
#include "tests/roundtrip/EngineSnapshot.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "engine/bindings/Action.h"
#include "engine/bindings/Binding.h"
#include "engine/bindings/Condition.h"
#include "engine/bindings/JoystickConfig.h"
#include "engine/bindings/MousePointer.h"
#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"

namespace roundtrip {
namespace {

// Reaches the reader's results that the game keeps to itself (group states,
// pointers and joystick configurations of every group, the global-game flag).
struct GameInside : Game {
    // The member pointer &GameInside::_x may name a protected Game member because GameInside
    // derives from Game. Applying it to a plain Game reference reads that member of any Game
    // object.
    static const std::map<std::string, MousePointer*>& pointers(const Game& game) {
        return game.*(&GameInside::_mouse_pointers);
    }
    static const std::map<GroupJoystickKey, JoystickConfig*>& joysticks(const Game& game) {
        return game.*(&GameInside::_group_joystick_configs);
    }
    static const std::map<std::string, bool>& groupStates(const Game& game) {
        return game.*(&GameInside::_binding_group_states);
    }
    static bool globalDisabled(const Game& game) { return game.*(&GameInside::_disable_global_game); }
    static const std::string& description(const Game& game) { return game.*(&GameInside::_description); }
};

// Integer fields reach this through conversion to double. "%.9g" keeps nine significant digits and
// drops trailing zeros: 0.5 gives "0.5" and 3 gives "3". Numbers with more digits switch to
// exponent form, e.g. 1234567890 gives "1.23456789e+09".
std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string flag(bool value) { return value ? "1" : "0"; }

// Demangles typeid's name through the Itanium ABI call. For a polymorphic T, typeid of a reference
// names the object's most derived class. The demangled buffer is malloc'd, hence std::free as the
// deleter. When demangling fails (status not 0), the mangled name is returned.
template <typename T>
std::string kindOf(T& object) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(object).name();
}

// Brackets each text so boundaries and empty entries stay visible: {"a", ""} gives "[a][]", and an
// empty list gives "".
std::string joined(const std::vector<std::string>& texts) {
    std::string result;
    for (const std::string& text : texts) result += "[" + text + "]";
    return result;
}

// Appends to a vector the caller owns, so that vector must outlive the Lines object.
class Lines {
public:
    explicit Lines(std::vector<std::string>& out) : _out(out) {}
    // Line ends inside a value (the reader's texts end in one) are shown as \n.
    void add(const std::string& key, const std::string& value) {
        std::string line = key + ": ";
        for (char c : value) {
            // Only '\n' is rewritten, into a backslash and an n: the value "a\nb" becomes the line
            // "key: a\nb" with a literal backslash. '\r' passes through unchanged.
            if (c == '\n') line += "\\n";
            else line += c;
        }
        _out.push_back(line);
    }

private:
    std::vector<std::string>& _out;
};

// Spreads one pointer over several lines, each keyed with its own suffix, so a diff shows which
// group of fields changed.
void describePointer(Lines& lines, const std::string& at, const MousePointer& p) {
    lines.add(at, "controller " + number(p.controller) + " second " + number(p.second_controller) + " mode " +
                      number(p.mode) + " enabled " + flag(p.enabled) + " absolute " + flag(p.absolute) +
                      " slide_sides " + flag(p.slide_sides));
    // The four lock flags are joined without separators in the order written here, e.g. "1001".
    lines.add(at + " locks", flag(p.lock_relative_cursor_to_window) + flag(p.lock_absolute_cursor_to_window) +
                                 flag(p.lock_relative_client_bounds) + flag(p.lock_absolute_client_bounds) +
                                 " center " + flag(p.center_to_window) + " recenters " +
                                 flag(p.app_recenters_mouse) + " sync " + flag(p.sync_relative_to_absolute) +
                                 " mouselook+ " + flag(p.use_mouselook_plus));
    lines.add(at + " fps stick", flag(p.fps_stick_enabled) + " invert " + flag(p.fps_invert_pitch) + " speed " +
                                     number(p.fps_stick_speed));
    lines.add(at + " pixels", number(p.fixed_pixel_width) + "x" + number(p.fixed_pixel_height) + " active " +
                                  number(p.active_horiz_pixels) + "x" + number(p.active_vert_pixels));
    lines.add(at + " sensitivity", number(p.sensitivity) + " h " + number(p.horiz_sensitivity_scale) + " v " +
                                       number(p.vert_sensitivity_scale) + " accel " + number(p.acceleration));
    lines.add(at + " freelook", number(p.freelook_max_angle) + " " + number(p.freelook_max_speed) + " " +
                                    number(p.freelook_horiz_sensitivity_scale) + " " +
                                    number(p.freelook_vert_sensitivity_scale) + " " + number(p.freelook_exponent) +
                                    " " + number(p.freelook_dead_zone_radius) + " " +
                                    number(p.freelook_max_blend_time));
    lines.add(at + " calibration", flag(p.auto_calibrate) + " rate " + number(p.calibration_rate) + " steps " +
                                       number(p.calibration_steps));
    // All three entries of angle_mode_offset, by index 0 to 2.
    lines.add(at + " angle offset", number(p.angle_mode_offset[0]) + " " + number(p.angle_mode_offset[1]) + " " +
                                        number(p.angle_mode_offset[2]));
}

void describeJoystick(Lines& lines, const std::string& at, const JoystickConfig& j) {
    lines.add(at, "mode " + number(j.mode) + " auto_bind " + number(j.auto_bind) + " dead_zone " +
                      number(j.dead_zone) + " diag " + number(j.diag_size) + " name [" + j.name +
                      "] description [" + j.description + "] test " + flag(j.allow_mouse_move_test_conditions));
    lines.add(at + " mouse move",
              number(j.mouse_move_motion_multiplier) + " " + number(j.mouse_move_exponent) + " " +
                  number(j.mouse_move_quick_turn_start) + " " + number(j.mouse_move_quick_turn_mult) + " " +
                  number(j.mouse_move_quick_turn_accel) + " " + number(j.mouse_move_horiz_sensitivity) + " " +
                  number(j.mouse_move_vert_sensitivity));
}

// The description record is asked of the condition with the owning game passed in. Its five texts
// are bracketed in a fixed order: hand, input, action, direction, extra.
void describeCondition(Lines& lines, const std::string& at, Game& game, Condition& c) {
    const Game::_ConditionData data = c.getConditionData(&game);
    lines.add(at, kindOf(c));
    lines.add(at + " data", "[" + data.hand + "][" + data.input + "][" + data.action + "][" + data.direction + "][" +
                                data.extra + "]");
    lines.add(at + " keys", "controller " + number(c.getController()) + " mask " + number(c.getButtonMask()) +
                                " filter " + number(c.getFilter()) + " inverted " + flag(c.getInverted()) +
                                " double_tap " + flag(c.getDoubleTap()) + " " + number(c.getDoubleTapTime()) +
                                " hold " + number(c.getHoldDuration()) + " exclusive " + flag(c.getExclusive()) +
                                " hidden " + flag(c.getHidden()) + " description [" + c.getDescription() + "]");
}

// Prints both the description returned by getDescription(0) and the stored description field,
// along with the concrete kind.
void describeAction(Lines& lines, const std::string& at, Action& a) {
    lines.add(at, kindOf(a) + " [" + a.getDescription(0) + "]");
    lines.add(at + " keys", "delay " + number(a.delay_on) + "/" + number(a.delay_off) + " auto_off " +
                                number(a.auto_off) + " disable " + number(a.disable_time) + " repeat " +
                                flag(a.repeat) + " " + number(a.repeat_on_duration) + "/" +
                                number(a.repeat_off_duration) + " only " + flag(a.on_only) + flag(a.off_only) +
                                " hidden " + flag(a.hidden) + " description [" + a.description + "]");
}

// Conditions and actions are keyed by their position in the binding, e.g. "g0 b1 c0" and "g0 b1
// a2". Each entry is dereferenced, so none may be null.
void describeBinding(Lines& lines, const std::string& at, Game& game, Binding& b) {
    lines.add(at, "[" + b.name + "] group [" + b.binding_group_name + "] description [" + b.description +
                      "] hand [" + b.hand_prefix + "] toggle " + flag(b.toggle) + " start_disabled " +
                      flag(b.start_disabled) + " evaluate_all " + flag(b.evaluate_all));
    for (std::size_t i = 0; i < b.conditions.size(); ++i)
        describeCondition(lines, at + " c" + std::to_string(i), game, *b.conditions[i]);
    for (std::size_t i = 0; i < b.actions.size(); ++i)
        describeAction(lines, at + " a" + std::to_string(i), *b.actions[i]);
}

// Lines come in a fixed order: the scalar fields, then the three maps in key order, then the
// bindings in the order getBindings returns them, and last the parse status.
void describeGame(Lines& lines, const std::string& at, Game& g) {
    lines.add(at + " name", "[" + g.getGameName() + "] config [" + g.getConfigName() + "]");
    lines.add(at + " exe_names", joined(g.getExeNames()));
    lines.add(at + " title matches", joined(g.getWindowTitleMatches()));
    lines.add(at + " mode", number(g.getGameMode()));
    lines.add(at + " type", number(g.getGameType()));
    lines.add(at + " version", number(g.getVersion()) + " requires " + number(g.getRequiredSchemaVersion()));
    lines.add(at + " author", "[" + g.getAuthor() + "] description [" + GameInside::description(g) + "]");
    lines.add(at + " steam", number(g.getSteamAppID()));
    lines.add(at + " flags", "invisible " + flag(g.isInvisible()) + " alternate " + flag(g.isAlternate()) +
                                 " enabled " + flag(g.getEnabled()) + " global_zvk_disabled " +
                                 flag(GameInside::globalDisabled(g)));
    // std::map iterates in key order, so these lines do not depend on the order in which groups
    // were read.
    for (const auto& [name, enabled] : GameInside::groupStates(g)) lines.add(at + " group [" + name + "]", flag(enabled));
    // Null entries are skipped, so a group mapped to a null pointer describes the same as a group
    // with no entry.
    for (const auto& [group, pointer] : GameInside::pointers(g))
        if (pointer) describePointer(lines, at + " pointer [" + group + "]", *pointer);
    for (const auto& [key, joystick] : GameInside::joysticks(g))
        if (joystick)
            describeJoystick(lines, at + " joystick " + number(key.controller) + " [" + key.group + "]", *joystick);
    const std::vector<Binding*> bindings = g.getBindings();
    for (std::size_t i = 0; i < bindings.size(); ++i)
        describeBinding(lines, at + " b" + std::to_string(i), g, *bindings[i]);
    // Each error and each warning gets its own line, in stored order, after the has_error flag.
    const GameParseErrorStatus status = g.getParseErrorStatus();
    lines.add(at + " has_error", flag(status.has_error));
    for (const std::string& text : status.errors) lines.add(at + " error", text);
    for (const std::string& text : status.warnings) lines.add(at + " warning", text);
}

}  // namespace

std::vector<std::string> engineSnapshot(const std::string& path) {
    // Declared first, so the sink is destroyed last, after the host and the log that write to it.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::tmpfile(), std::fclose);
    replay::EventLog log(sink.get());
    replay::ReplayHost host(log);
    // The load's return value is not checked. Only what the games themselves record, including
    // their parse errors, reaches the lines.
    host.loadConfiguration(path);

    std::vector<std::string> out;
    Lines lines(out);
    // A recursive mutex, held from here until the function returns.
    std::lock_guard<std::recursive_mutex> lock(VelkaroEngine::engineMutex());
    const std::vector<IGame*> games = host.engine().getGameList();
    for (std::size_t i = 0; i < games.size(); ++i)
        describeGame(lines, "g" + std::to_string(i), *static_cast<Game*>(games[i]));
    return out;
}

}  // namespace roundtrip
