// velkaro-resave [--] IN OUT: reads IN as the editor's Open reads it (what
// Open refuses is refused, for the same reason) and writes it to OUT as the
// editor saves it. Exit status 0 on success, 1 when IN cannot be read or OUT
// cannot be written, 2 on a wrong command line (an unknown option is named).
// "--" ends the options, so that a file named like one can be given.
// velkaro-resave --help prints the usage on standard output and exits with 0.
#include "editor/model/ConfigurationReading.h"
#include "editor/model/EditorGame.h"
#include "editor/model/GameFileWriter.h"
#include "tools/common/ToolArguments.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWrongCommandLine = 2;

constexpr const char* kUsage = "usage: velkaro-resave [--] IN OUT\n";

constexpr const char* kHelp =
    "\n"
    "Reads the game configuration file IN (.zvk) with the editor's document model\n"
    "and writes it to OUT as the editor saves it, without changing what the\n"
    "engine does with it. \"--\" ends the options: a file name after it may begin\n"
    "with \"-\".\n"
    "\n"
    "Exit status: 0 on success, 1 when IN cannot be read or OUT cannot be\n"
    "written, 2 on a wrong command line.\n";

// The line for a failed write. The writer's reasons mostly name the file or
// folder they are about ("Cannot write OUT: No space left on device."): such
// a reason stands alone; one that names no file follows OUT.
std::string writeFailureLine(const std::string& out, const std::string& reason) {
    if (reason.find(out) != std::string::npos) return "velkaro-resave: " + reason;
    return "velkaro-resave: cannot write " + out + ": " + reason;
}

struct Arguments {
    std::vector<std::string> files;
    bool help = false;
};

// False (with the reason) for an option this program does not know.
bool readArguments(int argc, char** argv, Arguments& arguments, std::string& problem) {
    using velkaro::tools::ArgumentKind;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        switch (velkaro::tools::argumentKind(argument, optionsEnded)) {
        case ArgumentKind::EndOfOptions: optionsEnded = true; break;
        case ArgumentKind::Help: arguments.help = true; break;
        case ArgumentKind::Option: problem = velkaro::tools::unknownOption(argument); return false;
        case ArgumentKind::Operand: arguments.files.push_back(argument); break;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velkaro::editor;
    Arguments arguments;
    std::string problem;
    if (!readArguments(argc, argv, arguments, problem)) {
        std::cerr << "velkaro-resave: " << problem << "\n" << kUsage;
        return kWrongCommandLine;
    }
    if (arguments.help) {
        std::cout << kUsage << kHelp;
        return 0;
    }
    if (arguments.files.size() != 2) {
        std::cerr << kUsage;
        return kWrongCommandLine;
    }
    const std::string& in = arguments.files[0];
    const std::string& out = arguments.files[1];

    std::vector<std::unique_ptr<EditorGame>> games;
    std::string error;
    if (!readConfiguration(in, games, error)) {
        std::cerr << "velkaro-resave: cannot read " << in << ": " << error << "\n";
        return 1;
    }
    std::vector<EditorGame*> list;
    for (const auto& game : games) list.push_back(game.get());
    if (!saveGameConfigurationFile(list, out, error)) {
        std::cerr << writeFailureLine(out, error) << "\n";
        return 1;
    }
    return 0;
}
