#include "editor/main/EditorCommandLine.h"

namespace velkaro::editor {

EditorCommandLine parseEditorCommandLine(const std::vector<std::string>& arguments) {
    EditorCommandLine line;
    for (const std::string& argument : arguments) {
        if (argument == "-dev") {
            line.devMode = true;
            continue;
        }
        line.file = argument;
        break;
    }
    return line;
}

}  // namespace velkaro::editor
