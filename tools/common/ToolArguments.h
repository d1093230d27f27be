// How the command-line tools (velkaro-replay, velkaro-resave) read their
// arguments: "--" ends the options, so that a file named like an option can
// follow it; "--help" and "-h" ask for the usage; any other argument that
// begins with "-" ("-" alone aside) is an option, which a tool that does not
// know it names as unknown.
#pragma once

#include <string>

namespace velkaro::tools {

enum class ArgumentKind { EndOfOptions, Help, Option, Operand };

inline ArgumentKind argumentKind(const std::string& argument, bool optionsEnded) {
    if (optionsEnded) return ArgumentKind::Operand;
    if (argument == "--") return ArgumentKind::EndOfOptions;
    if (argument == "--help" || argument == "-h") return ArgumentKind::Help;
    if (argument.size() > 1 && argument[0] == '-') return ArgumentKind::Option;
    return ArgumentKind::Operand;
}

inline std::string unknownOption(const std::string& option) { return "unknown option \"" + option + "\""; }

}  // namespace velkaro::tools
