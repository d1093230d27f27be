/*
 * Turns frame script text into commands and per-line errors. parseFrameScript cuts the text at
 * '\n', strips comments and trailing blanks, and gives each line to a LineParser. LineParser
 * splits the line into blank-separated tokens and dispatches on the first word. A failed line
 * records its message and parsing goes on with the next line. All LineParsers share the caller's
 * last frame time by reference, so frame times must not decrease across the whole script. Numbers
 * are read with std::from_chars, which does not depend on the locale.
 */
#include "platform/tavrin/FrameScriptParser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace tavrin {
namespace {

using tavrinUtils::controller_desc;
using tavrinUtils::controller_manager;

// The offset lets restOfLine return the text as written, inner blanks included.
struct Token {
    std::string_view text;
    size_t offset = 0;  // position in the line
};

// '\n' is not listed because lines are already split on it. '\r' is blank, so CRLF line ends are
// trimmed.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Cuts the comment ('#' at the start of a word) and trailing blanks.
std::string_view stripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // '#' counts only at the line's start or after a blank: "frame 10 # note" becomes "frame
        // 10", while "a#b" is kept whole.
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) {
            line = line.substr(0, i);
            break;
        }
    }
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    return line;
}

// Tokens are views into the line, which is itself a view into the text given to parseFrameScript,
// so they stay valid only while that text lives.
std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) break;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        tokens.push_back({line.substr(start, i - start), start});
    }
    return tokens;
}

// No escaping is done; the text is only wrapped in double quotes for messages.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Strict, locale-independent number reading: the whole text must be the
// number. A leading '+' is accepted.
std::string_view withoutPlus(std::string_view text) {
    // std::from_chars does not accept '+', so it is stripped first. It stays when followed by '-',
    // so "+-5" fails, and a lone "+" stays and fails too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

bool readInt(std::string_view text, int& value) {
    text = withoutPlus(text);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the text's end, so "12abc" is refused. An out-of-range value sets
    // ec and is refused as well.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool readDouble(std::string_view text, double& value) {
    text = withoutPlus(text);
    double read = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), read);
    // from_chars accepts "inf" and "nan", so isfinite is what refuses them.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(read)) return false;
    value = read;
    return true;
}

bool readFloat(std::string_view text, float& value) {
    double read = 0.0;
    // Refuses values beyond float range, such as 1e39, instead of turning them into infinity.
    if (!readDouble(text, read) || std::fabs(read) > std::numeric_limits<float>::max()) return false;
    value = static_cast<float>(read);
    return true;
}

bool readButtons(std::string_view text, uint32_t& value) {
    int base = 10;
    // The "0x" prefix is stripped by hand because from_chars with base 16 does not accept it. A
    // bare "0x" is too short to strip, so from_chars stops at 'x' and the text is refused. '-' and
    // '+' are refused, since the value is unsigned and no plus-stripping is done.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Reads "a,b,c" into exactly N floats.
template <size_t N>
bool readFloatList(std::string_view text, std::array<float, N>& values) {
    // Each comma-separated item must be a full float. "1,2," ends with an empty item, which fails.
    size_t count = 0;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // count is checked before values[count] is written, so with N = 2 the input "1,2,3" fails
        // on the third item without writing past the array.
        if (count == N || !readFloat(item, values[count])) return false;
        ++count;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return count == N;
}

class LineParser {
public:
    // The parser holds a reference to the caller's last frame time and a view of the line, so it
    // must not outlive either.
    LineParser(std::string_view line, double& last_frame_ms)
        : _line(line), _tokens(tokenize(line)), _last_frame_ms(last_frame_ms) {}

    // True for blank lines and lines that held only a comment. parse must not be called on such a
    // line, since it reads _tokens[0].
    bool empty() const { return _tokens.empty(); }
    const std::string& error() const { return _error; }

    // False with error() set when the line cannot be read.
    bool parse(FrameScriptAction& action) {
        const std::string_view command = _tokens[0].text;
        if (command == "controllers") return parseControllers(action);
        if (command == "window") return parseWindow(action);
        if (command == "title") return parseTitle(action);
        if (command == "screen") return parseScreen(action);
        if (command == "client") return parseClient(action);
        if (command == "cursor") return parseCursor(action);
        if (command == "key") return parseKey(action);
        if (command == "frame") return parseFrame(action);
        if (command == "call") return parseCall(action);
        return fail("unknown command " + quoted(command) +
                    ": expected controllers, window, title, screen, client, cursor, key, frame or call");
    }

private:
    // Returns false so that callers can write return fail(...). Each reader stops at its first
    // failure, so error() holds one message.
    bool fail(std::string message) {
        _error = std::move(message);
        return false;
    }

    // Exactly `count` arguments after the command word.
    bool expectArguments(size_t count, const char* usage) {
        // At least the command word is present here, so the subtraction cannot wrap.
        const size_t given = _tokens.size() - 1;
        if (given < count) return fail(std::string("missing arguments: expected \"") + usage + "\"");
        if (given > count) return fail(std::string("too many arguments: expected \"") + usage + "\"");
        return true;
    }

    bool intArgument(size_t index, int& value) {
        if (!readInt(_tokens[index].text, value)) return fail("bad number " + quoted(_tokens[index].text));
        return true;
    }

    // The text of the line from token `index` on, as written.
    std::string restOfLine(size_t index) const {
        // An index past the last token gives an empty string. This is how "window app" gets an
        // empty title and a bare "title" gets one too.
        if (index >= _tokens.size()) return {};
        // Runs to the line's end, which has already lost its comment and trailing blanks. "window
        // app  My  Game" yields the title "My  Game".
        return std::string(_line.substr(_tokens[index].offset));
    }

    bool parseControllers(FrameScriptAction& action) {
        ControllersCommand command;
        if (!expectArguments(1, "controllers N") || !intArgument(1, command.count)) return false;
        if (command.count < 0 || command.count > 4)
            return fail("bad controller count " + quoted(_tokens[1].text) + ": expected 0 to 4");
        action = command;
        return true;
    }

    bool parseWindow(FrameScriptAction& action) {
        // Only EXE is required; everything after it becomes the title.
        if (_tokens.size() < 2) return fail("missing arguments: expected \"window EXE TITLE...\"");
        action = WindowCommand{std::string(_tokens[1].text), restOfLine(2)};
        return true;
    }

    bool parseTitle(FrameScriptAction& action) {
        // Takes no argument check, so the title may be empty.
        action = TitleCommand{restOfLine(1)};
        return true;
    }

    bool parseScreen(FrameScriptAction& action) {
        ScreenCommand command;
        if (!expectArguments(2, "screen W H") || !intArgument(1, command.width) || !intArgument(2, command.height))
            return false;
        // The screen must be at least 1 by 1 pixels. The client rectangle may be empty and may
        // have a negative position.
        if (command.width < 1 || command.height < 1) return fail("screen size must be at least 1 by 1 pixels");
        action = command;
        return true;
    }

    bool parseClient(FrameScriptAction& action) {
        ClientCommand command;
        if (!expectArguments(4, "client X Y W H") || !intArgument(1, command.x) || !intArgument(2, command.y) ||
            !intArgument(3, command.width) || !intArgument(4, command.height))
            return false;
        if (command.width < 0 || command.height < 0) return fail("client width and height must not be negative");
        action = command;
        return true;
    }

    bool parseCursor(FrameScriptAction& action) {
        CursorCommand command;
        if (!expectArguments(2, "cursor X Y") || !intArgument(1, command.x) || !intArgument(2, command.y))
            return false;
        action = command;
        return true;
    }

    bool parseKey(FrameScriptAction& action) {
        if (!expectArguments(2, "key NAME down|up")) return false;
        const std::string_view state = _tokens[2].text;
        if (state != "down" && state != "up") return fail("bad key state " + quoted(state) + ": expected down or up");
        // The key name is passed on unchecked; only the state word is validated here.
        action = KeyCommand{std::string(_tokens[1].text), state == "down"};
        return true;
    }

    bool parseFrame(FrameScriptAction& action) {
        if (_tokens.size() < 2) return fail("missing arguments: expected \"frame MS [SLOT FIELD=VALUE...]...\"");
        FrameCommand command;
        // Non-finite times are already refused by readDouble; this also refuses negative ones.
        if (!readDouble(_tokens[1].text, command.ms) || command.ms < 0.0)
            return fail("bad time " + quoted(_tokens[1].text) + ": expected milliseconds from 0 up");
        // Equal times are allowed. "frame 10" followed by "frame 5" fails with "time goes
        // backwards: 5 after 10".
        if (command.ms < _last_frame_ms) {
            std::ostringstream message;
            // The classic locale makes the previous time print with '.' whatever the global locale
            // is.
            message.imbue(std::locale::classic());
            message << "time goes backwards: " << _tokens[1].text << " after " << _last_frame_ms;
            return fail(message.str());
        }
        SlotFields* slot = nullptr;
        // Tokens without '=' name a slot; tokens with '=' are fields of the slot named most
        // recently.
        for (size_t i = 2; i < _tokens.size(); ++i) {
            const std::string_view token = _tokens[i].text;
            const size_t equals = token.find('=');
            if (equals == std::string_view::npos) {
                const controller_desc desc = controller_manager::controllerDescFromString(std::string(token));
                if (desc == tavrinUtils::CONTROLLER_INVALID)
                    return fail("bad slot " + quoted(token) + ": expected P1L, P1R, P2L or P2R");
                // Naming a slot again on the same line reuses its entry. "P1L buttons=1 P1R
                // trigger=1 P1L joy=0,0" gives two entries, and P1L holds both buttons and joy.
                slot = &slotFor(command, desc);
                continue;
            }
            if (!slot) return fail("field " + quoted(token) + " comes before a slot (P1L, P1R, P2L or P2R)");
            // The token is split at its first '=', so the value may itself contain '=' and then
            // fails as a number. A repeated field overwrites the earlier one.
            if (!parseField(token.substr(0, equals), token.substr(equals + 1), *slot)) return false;
        }
        // Updated only once the whole line has been read, so a failed frame line does not move the
        // time.
        _last_frame_ms = command.ms;
        action = std::move(command);
        return true;
    }

    // Linear search. Entries stay in the order their slots were first named.
    static SlotFields& slotFor(FrameCommand& command, controller_desc desc) {
        for (SlotFields& slot : command.controllerFields)
            if (slot.controller == desc) return slot;
        SlotFields& slot = command.controllerFields.emplace_back();
        slot.controller = desc;
        return slot;
    }

    bool parseField(std::string_view name, std::string_view value, SlotFields& slot) {
        if (name == "buttons") {
            uint32_t buttons = 0;
            if (!readButtons(value, buttons))
                return fail("bad number " + quoted(value) + " for buttons: expected 0x.. or a decimal number");
            slot.buttons = buttons;
        } else if (name == "trigger") {
            float trigger = 0.0f;
            if (!readFloat(value, trigger)) return fail("bad number " + quoted(value) + " for trigger");
            slot.trigger = trigger;
        } else if (name == "joy") {
            std::array<float, 2> joy{};
            if (!readFloatList(value, joy)) return fail("bad joy " + quoted(value) + ": expected X,Y");
            slot.joy = joy;
        } else if (name == "pos") {
            std::array<float, 3> pos{};
            if (!readFloatList(value, pos)) return fail("bad pos " + quoted(value) + ": expected X,Y,Z");
            slot.pos = pos;
        } else if (name == "rot") {
            std::array<float, 9> rot{};
            if (!readFloatList(value, rot)) return fail("bad rot " + quoted(value) + ": expected 9 numbers a,b,...,i");
            slot.rot = rot;
        } else if (name == "docked") {
            // Only the literal words 0 and 1 are accepted.
            if (value != "0" && value != "1") return fail("bad docked " + quoted(value) + ": expected 0 or 1");
            slot.docked = value == "1";
        } else {
            return fail("unknown field " + quoted(name) + ": expected buttons, trigger, joy, pos, rot or docked");
        }
        return true;
    }

    bool parseCall(FrameScriptAction& action) {
        if (_tokens.size() < 2) return fail("missing arguments: expected \"call OPERATION ARGS...\"");
        CallCommand command;
        command.operation = std::string(_tokens[1].text);
        const std::optional<CallArguments> arguments = callArgumentsOf(command.operation);
        // Operation names must match the table exactly, case included.
        if (!arguments) return fail("unknown call operation " + quoted(command.operation));
        command.arguments = *arguments;
        const std::string usage = "call " + command.operation + callUsage(*arguments);
        const size_t needed = argumentCount(*arguments);
        if (_tokens.size() - 2 < needed) return fail("missing arguments: expected \"" + usage + "\"");
        // A path may hold blanks: it takes the rest of the line.
        if (_tokens.size() - 2 > needed && *arguments != CallArguments::IndexStyleAndPath)
            return fail("too many arguments: expected \"" + usage + "\"");
        switch (*arguments) {
            case CallArguments::None: break;
            case CallArguments::Index:
                // readIndex records its own error message.
                if (!readIndex(_tokens[2].text, command.index)) return false;
                break;
            case CallArguments::IndexAndFlag:
                if (!readIndex(_tokens[2].text, command.index) || !readFlag(_tokens[3].text, command.flag))
                    return false;
                break;
            case CallArguments::Flag:
                if (!readFlag(_tokens[2].text, command.flag)) return false;
                break;
            case CallArguments::Integer:
                if (!intArgument(2, command.integer)) return false;
                break;
            case CallArguments::Number:
                if (!readFloat(_tokens[2].text, command.number))
                    return fail("bad number " + quoted(_tokens[2].text));
                break;
            case CallArguments::IndexStyleAndPath:
                // The path starts at token 4 and runs to the line's end. "call
                // createConfigurationFile 0 1 my sheet.html" gives index 0, style 1 and path "my
                // sheet.html".
                if (!readIndex(_tokens[2].text, command.index) || !intArgument(3, command.style)) return false;
                command.path = restOfLine(4);
                break;
        }
        action = std::move(command);
        return true;
    }

    // The default case covers Index, Flag, Integer and Number, which take one argument each.
    static size_t argumentCount(CallArguments arguments) {
        switch (arguments) {
            case CallArguments::None: return 0;
            case CallArguments::IndexAndFlag: return 2;
            case CallArguments::IndexStyleAndPath: return 3;
            default: return 1;
        }
    }

    static const char* callUsage(CallArguments arguments) {
        switch (arguments) {
            case CallArguments::None: return "";
            case CallArguments::Index: return " INDEX";
            case CallArguments::IndexAndFlag: return " INDEX true|false";
            case CallArguments::Flag: return " true|false";
            case CallArguments::Integer: return " N";
            case CallArguments::Number: return " F";
            case CallArguments::IndexStyleAndPath: return " INDEX STYLE FILE";
        }
        // Reached only for a value outside the enumerators.
        return "";
    }

    bool readIndex(std::string_view text, int& index) {
        // -1 means no game; anything lower is refused.
        if (!readInt(text, index) || index < -1)
            return fail("bad game index " + quoted(text) + ": expected -1 (none) or a game's index from 0 up");
        return true;
    }

    bool readFlag(std::string_view text, bool& flag) {
        // Only lowercase true and false are accepted.
        if (text != "true" && text != "false") return fail("bad flag " + quoted(text) + ": expected true or false");
        flag = text == "true";
        return true;
    }

    std::string_view _line;
    std::vector<Token> _tokens;
    double& _last_frame_ms;
    std::string _error;
};

}  // namespace

std::optional<CallArguments> callArgumentsOf(const std::string& operation) {
    struct Entry {
        const char* name;
        CallArguments arguments;
    };
    // Looked up by linear search in the order listed. A name missing from this table makes
    // parseCall fail with "unknown call operation".
    static constexpr Entry kOperations[] = {
        {"setForceGame", CallArguments::Index},
        {"setActiveGame", CallArguments::Index},
        {"setDefaultGame", CallArguments::Index},
        {"setGlobalGame", CallArguments::Index},
        {"exclusivelyEnableGame", CallArguments::Index},
        {"setEnabled", CallArguments::IndexAndFlag},
        {"setLeftHanded", CallArguments::Flag},
        {"setPaused", CallArguments::Flag},
        {"setAutoGameSelect", CallArguments::Flag},
        {"setInvertDualAnalogPitch", CallArguments::Flag},
        {"setPreferredFPSMode", CallArguments::Integer},
        {"setDebugMode", CallArguments::Integer},
        {"setPitchOffsetVal", CallArguments::Number},
        {"setWandSensitivityMultiplier", CallArguments::Number},
        {"setMouselookSensitivityMultiplier", CallArguments::Number},
        {"setFreelookSensitivityMultiplier", CallArguments::Number},
        {"setFreelookMouselookSensitivityMultiplier", CallArguments::Number},
        {"setDualAnalogMouselookSensitivityMultiplier", CallArguments::Number},
        {"setDualAnalogJoystickSensitivityMultiplier", CallArguments::Number},
        {"setHybridMouselookSensitivityMultiplier", CallArguments::Number},
        {"setHybridFreelookSensitivityMultiplier", CallArguments::Number},
        {"setAkimboMouselookSensitivityMultiplier", CallArguments::Number},
        {"setAkimboFreelookSensitivityMultiplier", CallArguments::Number},
        {"setGestureSensitivityMultiplier", CallArguments::Number},
        {"exit", CallArguments::None},
        {"createConfigurationFile", CallArguments::IndexStyleAndPath},
    };
    for (const Entry& entry : kOperations)
        if (operation == entry.name) return entry.arguments;
    return std::nullopt;
}

std::string FrameScriptError::toString() const { return "line " + std::to_string(line) + ": " + message; }

ParsedFrameScript parseFrameScript(std::string_view text) {
    ParsedFrameScript script;
    // Starts at 0, so the first frame may carry any time from 0 up.
    double last_frame_ms = 0.0;
    // Counts every line, blank and comment lines included, so numbers match the script as written.
    int line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const size_t end = text.find('\n');
        const std::string_view line = stripComment(text.substr(0, end));
        // A last line without '\n' is still read. A trailing '\n' adds no extra line, because the
        // loop ends once the text is empty.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        LineParser parser(line, last_frame_ms);
        if (parser.empty()) continue;
        FrameScriptAction action;
        // An error does not stop parsing. Commands and errors each keep line order, so a script
        // can report all its problems in one pass.
        if (parser.parse(action))
            script.commands.push_back({line_number, std::move(action)});
        else
            script.errors.push_back({line_number, parser.error()});
    }
    return script;
}

}  // namespace tavrin
