// Running the built programs (velkaro-resave, velkaro-replay) as child
// processes in a private temporary folder, with their output collected.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace roundtrip {

// A folder of its own under the system's temporary folder, removed with its
// contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

struct ProgramResult {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::vector<std::string> out;  // standard output, line by line
    std::vector<std::string> err;  // standard error, line by line
};

// Runs the program with the arguments (no shell), standard input empty.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments);

// velkaro-resave IN OUT.
ProgramResult resave(const std::string& in, const std::string& out);
// velkaro-replay --script SCRIPT CONFIG.
ProgramResult replay(const std::string& script, const std::string& configuration);

// The lines of a text, without their line ends.
std::vector<std::string> splitLines(const std::string& text);
std::string readTextFile(const std::string& path);
// A path in the source tree.
std::string sourcePath(const std::string& relative);

}  // namespace roundtrip
