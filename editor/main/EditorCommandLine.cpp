/*
 * Parses the editor's arguments. -dev and display options count only until "--" is met. The first
 * other argument is the file, and every later one is gathered into a single "not used" problem.
 * findOptionsEnd cuts raw argv at the first "--". editorCommandLineLeftByQt rebuilds the list from
 * Qt's arguments plus that saved tail.
 */
#include "editor/main/EditorCommandLine.h"

#include "gui/X11DisplayChoice.h"

#include <QCoreApplication>
#include <QStringList>

namespace velkaro::editor {
namespace {

constexpr const char* kOptionsEnd = "--";

}  // namespace

EditorCommandLine parseEditorCommandLine(const std::vector<std::string>& arguments, const std::string& displayUsed) {
    EditorCommandLine line;
    bool options = true;
    bool fileGiven = false;
    std::string unused;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (options && argument == kOptionsEnd) {
            options = false;
            continue;
        }
        // Once a file is named, "-dev" is no longer an option. For "a.zvk -dev", -dev ends up in
        // the not-used problem.
        if (options && !fileGiven && argument == "-dev") {
            line.devMode = true;
            continue;
        }
        if (options) {
            std::string problem = unusedDisplayOption(argument, i + 1 == arguments.size(), displayUsed);
            // An argument that yields a problem is reported and consumed, so it is never taken as
            // the file name.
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
        // With "a.zvk b.zvk c.zvk" the file is a.zvk and this builds "b.zvk", "c.zvk".
        unused += (unused.empty() ? "\"" : ", \"") + argument + "\"";
    }
    if (!unused.empty()) line.problems.push_back("not used (the editor opens one file, the first named): " + unused);
    return line;
}

OptionsEnd findOptionsEnd(int argc, char** argv) {
    OptionsEnd end;
    end.optionCount = argc;
    for (int i = 1; i < argc; ++i) {
        // Only the first "--" splits. fileNames excludes it, and optionCount is its index; without
        // one, optionCount stays argc.
        if (std::string(argv[i]) != kOptionsEnd) continue;
        end.optionCount = i;
        end.given = true;
        end.fileNames.assign(argv + i + 1, argv + argc);
        break;
    }
    return end;
}

EditorCommandLine editorCommandLineLeftByQt(const OptionsEnd& end, const std::string& displayUsed) {
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(argument.toLocal8Bit().toStdString());
    if (end.given) {
        // Putting "--" back makes the parser take the saved names as files, even ones starting
        // with "-" or equal to "-dev".
        arguments.emplace_back(kOptionsEnd);
        arguments.insert(arguments.end(), end.fileNames.begin(), end.fileNames.end());
    }
    return parseEditorCommandLine(arguments, displayUsed);
}

}  // namespace velkaro::editor
