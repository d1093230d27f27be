/*
 * Spawns the replay program with its standard input, output and error tied to files in a private
 * temporary folder, waits for it to end, and returns its exit status and both outputs; small path
 * helpers and a line splitter serve the tests. runReplay writes the input and script files first,
 * builds a null-terminated argument array that points into a vector of strings, then reads the
 * output files back before the folder object removes everything on return. A failure to create the
 * folder, write a file, spawn the child or wait for it throws instead of returning a result.
 */
#include "ReplayProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

// Declared here so the child inherits the test process's own environment through posix_spawn.
extern char** environ;

namespace replay_test {
namespace {

namespace fs = std::filesystem;

// A folder of its own for one run, removed with the object.
class PrivateFolder {
public:
    PrivateFolder() {
        // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern lives in a
        // writable std::string whose buffer it edits.
        std::string pattern = (fs::temp_directory_path() / "velkaro-replay-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        _path = pattern;
    }
    // Removal errors are ignored so the destructor never throws, even while a test is unwinding
    // from a failure.
    ~PrivateFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    // Copies are deleted because two objects would both remove the same folder.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    std::string file(const std::string& name) const { return (_path / name).string(); }

private:
    fs::path _path;
};

// The stream is checked after writing, so a failed open and a failed write both end in the
// exception; an empty text still creates an empty file.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A missing or unreadable file gives an empty string rather than an error, because the stream
// simply reads nothing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ReplayResult runReplay(const std::vector<std::string>& arguments, const std::string& standardInput,
                       const std::string& scriptFile) {
    PrivateFolder folder;
    const std::string inPath = folder.file("stdin");
    const std::string outPath = folder.file("stdout");
    const std::string errPath = folder.file("stderr");
    const std::string scriptPath = folder.file("test.script");
    writeFile(inPath, standardInput);
    writeFile(scriptPath, scriptFile);

    std::vector<std::string> argv{VELKARO_REPLAY_PROGRAM};
    // Only an argument equal to the whole placeholder is replaced. Example: {"--script",
    // "{script}"} becomes the program, --script and the folder's test.script path.
    for (const std::string& argument : arguments) argv.push_back(argument == "{script}" ? scriptPath : argument);
    // The pointers refer into argv's strings, so argv must not change before the spawn; the
    // trailing null ends the list.
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The spawn itself opens descriptors 0, 1 and 2 on the files in the child, so the test
    // process's own streams stay untouched.
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number instead of setting errno.
    if (spawned != 0) throw std::system_error(spawned, std::generic_category(), "posix_spawn velkaro-replay");

    int status = 0;
    // The wait is retried when a signal interrupts it; any other failure throws.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
    }

    ReplayResult result;
    // A child killed by a signal has no exit code and is reported as -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

std::string sourcePath(const std::string& relative) { return std::string(VELKARO_SOURCE_DIR) + "/" + relative; }

std::string casePath(const std::string& name) { return sourcePath("tests/replay/cases/" + name); }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    // getline drops each newline, a last line without one still counts, and a trailing newline
    // adds no empty line. Example: "a\nb\n" gives {"a", "b"}, and "a\n\nb" gives {"a", "", "b"}.
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace replay_test
