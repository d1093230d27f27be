// velkaro-replay [--script FILE] [--] [CONFIG.zvk...]
// velkaro-replay --help
//
// Plays a frame script (standard input without --script) through the engine
// with the given configuration files loaded, and prints one line per event on
// standard output. Exit status: 0 when the script was played, 1 when it was
// played but a call failed (a binding sheet that could not be written), 2 when
// the command line, the script or a configuration file cannot be read or the
// script has lines that cannot be played (nothing is played then). --help
// prints the usage on standard output and exits with 0.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/tavrin/FrameScriptParser.h"
#include "platform/tavrin/FrameScriptPlayer.h"
#include "platform/tavrin/FrameScriptReading.h"
#include "tools/common/ToolArguments.h"
#include "tools/replay/EventLog.h"
#include "tools/replay/ReplayHost.h"
#include "xml/ReadFailureReasons.h"

namespace {

constexpr int kCallFailed = 1;
constexpr int kFailure = 2;
constexpr const char* kProgram = "velkaro-replay";

constexpr const char* kUsage = "usage: velkaro-replay [--script FILE] [--] [CONFIG.zvk...]\n";

constexpr const char* kHelp =
    "\n"
    "Plays a frame script (FILE, or standard input without --script) through the\n"
    "engine with the configuration files loaded in the order given, and prints\n"
    "one line per event on standard output, the script time in milliseconds\n"
    "first:\n"
    "  MS key NAME PRESS RELEASE   a key goes down (1 0), up (0 1) or both (1 1)\n"
    "  MS click PRESS RELEASE      button 1 left, 2 right, 3 middle, 4 and 5 extra\n"
    "                              pressed (PRESS) and released (RELEASE), 0: none\n"
    "  MS wheel N                  wheel notches, up positive\n"
    "  MS abs X Y / MS rel DX DY   pointer moves (screen fractions / pixels)\n"
    "  MS paused 0|1, MS active NAME, MS vibrate ..., MS filter ..., MS osk\n"
    "Error and warning texts of the configurations go to standard error.\n"
    "The game whose executable names hold globalZVK becomes the global game, the\n"
    "one holding default the default game. Script commands: see README.md.\n"
    "\"--\" ends the options: a configuration file named after it may begin\n"
    "with \"-\".\n"
    "The script is read whole before anything is played (from a pipe: until it is\n"
    "closed); one over 16 MiB (16777216 bytes) or with a line over 65536 bytes is\n"
    "not read.\n"
    "\n"
    "Exit status: 0 when the script was played; 1 when it was played but a call\n"
    "failed (a binding sheet that could not be written); 2 when the command line,\n"
    "the script or a configuration file cannot be read, or the script has lines\n"
    "that cannot be played (nothing is played then).\n";

static_assert(tavrin::kMaxFrameScriptBytes == 16777216 && tavrin::kMaxFrameScriptLineBytes == 65536,
              "the help names the script's limits");

struct Arguments {
    std::string script;  // empty: standard input
    std::vector<std::string> configurations;
    bool help = false;
};

int usage(const std::string& problem) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram, problem.c_str(), kUsage);
    return kFailure;
}

// False (with the reason) when the command line cannot be read.
bool readArguments(int argc, char** argv, Arguments& arguments, std::string& problem) {
    using velkaro::tools::ArgumentKind;
    bool optionsEnded = false;
    bool scriptGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const ArgumentKind kind = velkaro::tools::argumentKind(argument, optionsEnded);
        if (kind == ArgumentKind::EndOfOptions) {
            optionsEnded = true;
        } else if (kind == ArgumentKind::Help) {
            arguments.help = true;
        } else if (kind == ArgumentKind::Option && argument == "--script") {
            if (scriptGiven) {
                problem = "--script is given twice";
                return false;
            }
            if (i + 1 >= argc) {
                problem = "--script needs a file name";
                return false;
            }
            arguments.script = argv[++i];
            if (arguments.script.empty()) {
                problem = "--script needs a file name (it is empty)";
                return false;
            }
            scriptGiven = true;
        } else if (kind == ArgumentKind::Option) {
            problem = velkaro::tools::unknownOption(argument);
            return false;
        } else {
            arguments.configurations.push_back(argument);
        }
    }
    return true;
}

// The parser's words may hold a line end; a reason stays on its line.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A configuration's error and warning texts, each on a line of its own.
void printParseTexts(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        std::fputs(text.c_str(), stderr);
        if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

void printScriptErrors(std::vector<tavrin::FrameScriptError> errors) {
    std::stable_sort(errors.begin(), errors.end(),
                     [](const tavrin::FrameScriptError& a, const tavrin::FrameScriptError& b) { return a.line < b.line; });
    for (const tavrin::FrameScriptError& error : errors)
        std::fprintf(stderr, "%s: %s\n", kProgram, error.toString().c_str());
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    std::string problem;
    if (!readArguments(argc, argv, arguments, problem)) return usage(problem);
    if (arguments.help) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }

    std::string text;
    const bool fromInput = arguments.script.empty();
    if (!(fromInput ? tavrin::readFrameScriptFrom(STDIN_FILENO, text, problem)
                    : tavrin::readFrameScriptFile(arguments.script, text, problem))) {
        const std::string name = fromInput ? "from standard input" : arguments.script;
        std::fprintf(stderr, "%s: cannot read the script %s: %s\n", kProgram, name.c_str(), problem.c_str());
        return kFailure;
    }
    tavrin::ParsedFrameScript script = tavrin::parseFrameScript(text);
    text = std::string();  // not needed while the games load and play

    // The engine only logs a file it cannot read and goes on without its
    // games; a run without them would answer another question than the one
    // asked, so every such file is named with the reason and nothing is played.
    bool unreadable = false;
    for (const std::string& path : arguments.configurations) {
        const std::string reason = tavrinXML::whyDocumentCannotBeRead(path);
        if (reason.empty()) continue;
        std::fprintf(stderr, "%s: cannot read the configuration %s: %s\n", kProgram, path.c_str(),
                     oneLine(reason).c_str());
        unreadable = true;
    }
    if (unreadable) return kFailure;

    replay::EventLog log;
    replay::ReplayHost host(log);
    tavrin::FrameScriptPlayer player(host);

    for (const std::string& path : arguments.configurations) printParseTexts(host.loadConfiguration(path));
    host.applyReservedGames();

    std::vector<tavrin::FrameScriptError> errors = std::move(script.errors);
    const std::vector<tavrin::FrameScriptError> unplayable = host.check(script.commands);
    errors.insert(errors.end(), unplayable.begin(), unplayable.end());
    if (!errors.empty()) {
        printScriptErrors(std::move(errors));
        return kFailure;
    }

    player.play(script.commands);
    host.exitEngine();
    for (const std::string& failure : host.callFailures()) std::fprintf(stderr, "%s: %s\n", kProgram, failure.c_str());
    return host.callFailures().empty() ? 0 : kCallFailed;
}
