#include "gui/X11DisplayChoice.h"

namespace {

// Qt takes "--name" for "-name".
bool isOption(const std::string& argument, const char* name)
{
    const std::string single = std::string("-") + name;
    return argument == single || argument == "-" + single;
}

// The value after the last "-name VALUE"; empty when there is none.
std::string optionValue(const std::vector<std::string>& arguments, const char* name)
{
    std::string value;
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
        if (isOption(arguments[i], name))
            value = arguments[++i];
    return value;
}

// The first platform of a list "NAME[:OPTIONS][;NAME...]".
std::string firstPlatform(const std::string& list)
{
    const std::string first = list.substr(0, list.find(';'));
    return first.substr(0, first.find(':'));
}

}  // namespace

X11DisplayChoice chooseX11Display(const std::vector<std::string>& arguments, const char* platformVariable,
                                  const char* displayVariable)
{
    std::string platforms = optionValue(arguments, "platform");
    if (platforms.empty() && platformVariable != nullptr)
        platforms = platformVariable;
    X11DisplayChoice choice;
    choice.needed = platforms.empty() || firstPlatform(platforms) == "xcb";
    if (!choice.needed)
        return choice;
    choice.name = optionValue(arguments, "display");
    if (choice.name.empty() && displayVariable != nullptr)
        choice.name = displayVariable;
    return choice;
}
