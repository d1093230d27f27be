// velkaro-resave IN OUT: reads IN as the editor's Open reads it (what Open
// refuses is refused, for the same reason) and writes it to OUT as the
// editor saves it. Exit status 0 on success, 1 when IN cannot be read or OUT
// cannot be written, 2 on a wrong command line.
// velkaro-resave --help prints the usage on standard output and exits with 0.
#include "editor/model/ConfigurationReading.h"
#include "editor/model/EditorGame.h"
#include "editor/model/GameFileWriter.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: velkaro-resave IN OUT\n";

constexpr const char* kHelp =
    "\n"
    "Reads the game configuration file IN (.zvk) with the editor's document model\n"
    "and writes it to OUT as the editor saves it, without changing what the\n"
    "engine does with it.\n"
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

}  // namespace

int main(int argc, char** argv) {
    using namespace velkaro::editor;
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage << kHelp;
        return 0;
    }
    if (argc != 3) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];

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
