#include "editor/main/EditorCommandLine.h"

#include <QCoreApplication>
#include <QStringList>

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

EditorCommandLine editorCommandLineLeftByQt() {
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(argument.toLocal8Bit().toStdString());
    return parseEditorCommandLine(arguments);
}

}  // namespace velkaro::editor
