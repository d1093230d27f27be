/*
 * Starts a program through posix_spawn, with standard input read from /dev/null and standard
 * output and error sent to files in a fresh TempFolder. It waits for the child, then reads both
 * files back as lists of lines. The folder is removed when runProgram returns. resave and replay
 * fill in program paths fixed by macros at build time.
 */
#include "tests/roundtrip/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace roundtrip {

TempFolder::TempFolder() {
    // mkdtemp rewrites the trailing XXXXXX in place, so the string's own buffer is passed and then
    // kept as the path.
    std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-roundtrip-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each '\n' and keeps a last line that has none. A trailing newline adds no
    // empty line: "a\nb\n" gives {"a", "b"}. '\r' stays in the line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string readTextFile(const std::string& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string sourcePath(const std::string& relative) { return std::string(VELKARO_SOURCE_DIR) + "/" + relative; }

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    TempFolder folder;
    const std::string outPath = folder.file("out");
    const std::string errPath = folder.file("err");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into words, which must stay alive until posix_spawn has returned.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    ProgramResult result;
    pid_t pid = 0;
    // posix_spawn uses the program path as given, without searching PATH.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // If the spawn fails, the result keeps status -1 and empty output.
    if (spawned != 0) return result;
    int status = 0;
    // waitpid is called again for as long as it returns an error, such as an interruption by a
    // signal.
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child ended by a signal leaves status at -1, but its output is still read.
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = splitLines(readTextFile(outPath));
    result.err = splitLines(readTextFile(errPath));
    return result;
}

ProgramResult resave(const std::string& in, const std::string& out) {
    return runProgram(VELKARO_RESAVE_PROGRAM, {in, out});
}

ProgramResult replay(const std::string& script, const std::string& configuration) {
    return runProgram(VELKARO_REPLAY_PROGRAM, {"--script", script, configuration});
}

}  // namespace roundtrip
