/*
 * Turns the argument list into a RuntimeCommandLine. Display problems come first, then the flags,
 * then -default-game is checked step by step. Each failed check adds one line to problems and
 * leaves defaultGame empty.
 */
#include "runtime/app/RuntimeCommandLine.h"

#include <QRegularExpression>
#include <string_view>

#include "gui/X11DisplayChoice.h"

namespace {

const QString kDefaultGameOption = QStringLiteral("-default-game");
const QString kConsoleOption = QStringLiteral("-console");

// "--default-game", "-default-game=NAME" and the like: meant as the option,
// but not its form.
bool isMisspeltDefaultGame(const QString& argument)
{
    // Case-insensitive and anchored at the start, so "--Default-Game" and "-default-game=x" match.
    // The exact option is left out by the comparison below.
    static const QRegularExpression form(QStringLiteral("^-+default-game"),
                                         QRegularExpression::CaseInsensitiveOption);
    return argument != kDefaultGameOption && form.match(argument).hasMatch();
}

bool isOption(const QString& argument)
{
    return argument == kDefaultGameOption || argument == kConsoleOption || argument == QLatin1String("-silent") ||
           argument == QLatin1String("-dev") || isMisspeltDefaultGame(argument);
}

// A problem with the option: what is wrong, then what happens instead.
std::string unusedOption(std::string_view what)
{
    std::string text(what);
    text.append("; the stored default game plays.");
    return text;
}

}  // namespace

RuntimeCommandLine parseRuntimeCommandLine(const QStringList& arguments, const std::string& displayUsed)
{
    RuntimeCommandLine commandLine;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const bool last = i + 1 == arguments.size();
        std::string problem = unusedDisplayOption(arguments.at(i).toStdString(), last, displayUsed);
        if (!problem.empty())
            commandLine.problems.push_back(std::move(problem));
    }
    const QString joined = arguments.join(QLatin1Char(' '));
    // Searched in the joined text, so each flag also counts inside another argument; for example,
    // "-devx" sets devMode.
    commandLine.silent = joined.contains(QLatin1String("-silent"));
    commandLine.devMode = joined.contains(QLatin1String("-dev"));
    commandLine.showConsole = arguments.contains(kConsoleOption);

    // Counts exact occurrences only. Misspelt forms are reported separately below: they are
    // ignored when an exact one exists, and when none does, the line also says that the stored
    // game plays.
    const qsizetype uses = arguments.count(kDefaultGameOption);
    for (const QString& argument : arguments) {
        if (!isMisspeltDefaultGame(argument))
            continue;
        const std::string notUnderstood =
            argument.toStdString() + " is not understood (the option is written: -default-game NAME)";
        commandLine.problems.push_back(uses == 0 ? unusedOption(notUnderstood) : notUnderstood + "; it is ignored.");
    }
    if (uses == 0)
        return commandLine;
    if (uses > 1) {
        commandLine.problems.push_back(
            unusedOption("-default-game is given " + std::to_string(uses) + " times, so none is used"));
        return commandLine;
    }
    const qsizetype at = arguments.indexOf(kDefaultGameOption);
    // With the option last there is no name. For example, {"-console", "-default-game"} gives at =
    // 1, and 2 >= 2.
    if (at + 1 >= arguments.size()) {
        commandLine.problems.push_back(unusedOption("-default-game is missing the game's name"));
        return commandLine;
    }
    const QString name = arguments.at(at + 1);
    // A following option such as -silent counts as a missing name, not as a game called "-silent".
    if (isOption(name)) {
        commandLine.problems.push_back(
            unusedOption("-default-game is missing the game's name (" + name.toStdString() + " is an option)"));
        return commandLine;
    }
    if (name.isEmpty()) {
        commandLine.problems.push_back(unusedOption("-default-game is missing the game's name (it is empty)"));
        return commandLine;
    }
    commandLine.defaultGame = name.toStdString();
    return commandLine;
}
