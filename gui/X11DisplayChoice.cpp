/*
 * Works out, without starting Qt, how Qt reads -platform, -display and their variables: the last
 * option wins over the variable, the first xcb or offscreen entry of the list is chosen, and the
 * display is looked up only for xcb. unusedDisplayOption judges single arguments on their own.
 */
#include "gui/X11DisplayChoice.h"

#include <strings.h>

#include <string_view>

namespace {

// Qt takes "--name" for "-name".
bool isOption(const std::string& argument, const char* name)
{
    const std::string single = std::string("-") + name;
    // Example: for the name "display", both "-display" and "--display" match, but "-display=x"
    // does not.
    return argument == single || argument == "-" + single;
}

// The index of the last "-name VALUE" (Qt takes the last); -1 when there is
// none.
int lastOption(const std::vector<std::string>& arguments, const char* name)
{
    int last = -1;
    // Stopping one before the end means a trailing option without a value is never found; i++
    // skips the value, so a value spelled like the option is not taken for one.
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
        if (isOption(arguments[i], name))
            last = static_cast<int>(i++);
    return last;
}

// The value after the last "-name VALUE"; empty when there is none.
std::string optionValue(const std::vector<std::string>& arguments, const char* name)
{
    const int option = lastOption(arguments, name);
    return option < 0 ? std::string() : arguments[static_cast<size_t>(option) + 1];
}

// Qt matches platform names without case.
bool namesPlatform(const std::string& entry, const char* platform)
{
    // The name is everything before the first ':', or the whole entry when there is none.
    return strcasecmp(entry.substr(0, entry.find(':')).c_str(), platform) == 0;
}

// The first entry of a list "NAME[:OPTIONS][;NAME...]" that names xcb or
// offscreen; empty when none does.
std::string firstUsablePlatform(const std::string& list)
{
    size_t start = 0;
    for (;;) {
        const size_t end = list.find(';', start);
        // At the last entry end is npos, and substr takes the rest of the list.
        const std::string entry = list.substr(start, end - start);
        if (namesPlatform(entry, "xcb") || namesPlatform(entry, "offscreen"))
            return entry;
        if (end == std::string::npos)
            return {};
        start = end + 1;
    }
}

}  // namespace

X11DisplayChoice chooseX11Display(const std::vector<std::string>& arguments, const char* platformVariable,
                                  const char* displayVariable)
{
    X11DisplayChoice choice;
    choice.platformOption = lastOption(arguments, "platform");
    // An empty value after -platform counts as no list, so the variable is used instead.
    if (choice.platformOption >= 0 && !arguments[static_cast<size_t>(choice.platformOption) + 1].empty()) {
        choice.platformList = arguments[static_cast<size_t>(choice.platformOption) + 1];
        choice.platformSource = "-platform";
    } else if (platformVariable != nullptr && *platformVariable != '\0') {
        choice.platformList = platformVariable;
        choice.platformSource = "QT_QPA_PLATFORM";
    }
    // Example: the list "wayland;xcb:foo" gives "xcb:foo" and needed true; "offscreen" gives
    // needed false and no display lookup.
    choice.platform = choice.platformList.empty() ? "xcb" : firstUsablePlatform(choice.platformList);
    choice.needed = namesPlatform(choice.platform, "xcb");
    if (!choice.needed)
        return choice;
    choice.name = optionValue(arguments, "display");
    if (choice.name.empty() && displayVariable != nullptr)
        choice.name = displayVariable;
    return choice;
}

std::string unusedDisplayOption(const std::string& argument, bool last, const std::string& displayUsed)
{
    // A leading "--" loses one dash, so "--display=x" is checked as "-display=x".
    const std::string_view name = std::string_view(argument).substr(argument.rfind("--", 0) == 0 ? 1 : 0);
    std::string problem;
    if (name.rfind("-display=", 0) == 0)
        problem = argument + " is not understood (the option is written: -display NAME)";
    else if (last && name == "-display")
        problem = argument + " is missing the display's name";
    else
        return {};
    return problem + (displayUsed.empty() ? "; it is ignored." : "; the display " + displayUsed + " is used.");
}
