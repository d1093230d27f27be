#include "editor/main/EditorCommandLine.h"

#include "gui/X11DisplayChoice.h"

#include <QCoreApplication>
#include <QStringList>

namespace velkaro::editor {

EditorCommandLine parseEditorCommandLine(const std::vector<std::string>& arguments, const std::string& displayUsed) {
    EditorCommandLine line;
    bool switches = true;
    bool fileGiven = false;
    std::string unused;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (switches && !fileGiven && argument == "-dev") {
            line.devMode = true;
            continue;
        }
        if (switches && !fileGiven && argument == "--") {
            switches = false;
            continue;
        }
        if (switches) {
            std::string problem = unusedDisplayOption(argument, i + 1 == arguments.size(), displayUsed);
            if (!problem.empty()) {
                line.problems.push_back(std::move(problem));
                continue;
            }
        }
        if (!fileGiven) {
            line.file = argument;
            fileGiven = true;
            continue;
        }
        unused += (unused.empty() ? "\"" : ", \"") + argument + "\"";
    }
    if (!unused.empty()) line.problems.push_back("not used (the editor opens one file, the first named): " + unused);
    return line;
}

EditorCommandLine editorCommandLineLeftByQt(const std::string& displayUsed) {
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(argument.toLocal8Bit().toStdString());
    return parseEditorCommandLine(arguments, displayUsed);
}

}  // namespace velkaro::editor
