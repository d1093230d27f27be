// Runs the built velkaro-replay as a child process and collects what it
// printed. Each run works in a private temporary folder that it removes.
#pragma once

#include <string>
#include <vector>

namespace replay_test {

struct ReplayResult {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs velkaro-replay with the arguments. The text is its standard input;
// "{script}" in an argument stands for the path of a file holding scriptFile.
ReplayResult runReplay(const std::vector<std::string>& arguments, const std::string& standardInput = {},
                       const std::string& scriptFile = {});

// Path of a file under tests/replay/cases/.
std::string casePath(const std::string& name);
// Path of a file in the source tree.
std::string sourcePath(const std::string& relative);

// The lines of a text, without their line ends.
std::vector<std::string> lines(const std::string& text);

}  // namespace replay_test
