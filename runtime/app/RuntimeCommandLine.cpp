#include "runtime/app/RuntimeCommandLine.h"

namespace {

const QString kDefaultGameOption = QStringLiteral("-default-game");
const QString kConsoleOption = QStringLiteral("-console");

bool isOption(const QString& argument)
{
    return argument == kDefaultGameOption || argument == kConsoleOption || argument == QLatin1String("-silent") ||
           argument == QLatin1String("-dev");
}

const char* const kStoredDefaultGamePlays = "; the stored default game plays.";

}  // namespace

RuntimeCommandLine parseRuntimeCommandLine(const QStringList& arguments)
{
    RuntimeCommandLine commandLine;
    const QString joined = arguments.join(QLatin1Char(' '));
    commandLine.silent = joined.contains(QLatin1String("-silent"));
    commandLine.devMode = joined.contains(QLatin1String("-dev"));
    commandLine.showConsole = arguments.contains(kConsoleOption);

    const qsizetype uses = arguments.count(kDefaultGameOption);
    if (uses == 0)
        return commandLine;
    if (uses > 1) {
        commandLine.problems.push_back("-default-game is given " + std::to_string(uses) + " times, so none is used" +
                                       kStoredDefaultGamePlays);
        return commandLine;
    }
    const qsizetype at = arguments.indexOf(kDefaultGameOption);
    if (at + 1 >= arguments.size()) {
        commandLine.problems.push_back(std::string("-default-game is missing the game's name") +
                                       kStoredDefaultGamePlays);
        return commandLine;
    }
    const QString name = arguments.at(at + 1);
    if (isOption(name)) {
        commandLine.problems.push_back("-default-game is missing the game's name (" + name.toStdString() +
                                       " is an option)" + kStoredDefaultGamePlays);
        return commandLine;
    }
    if (name.isEmpty()) {
        commandLine.problems.push_back(std::string("-default-game is missing the game's name (it is empty)") +
                                       kStoredDefaultGamePlays);
        return commandLine;
    }
    commandLine.defaultGame = name.toStdString();
    return commandLine;
}
