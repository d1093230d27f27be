// velkaro-resave [--] IN OUT, run as a program.
#include "ModelTestSupport.h"

#include "xml/LibxmlDocument.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

using modeltest::readFile;
using modeltest::TempFolder;

// posix_spawn is given this process's environment through environ, which is declared here.
extern char** environ;

namespace {

// status stays -1 when the spawn fails or the child ends without a normal exit, for example on a
// signal. Otherwise it holds the exit code.
struct ProgramRun {
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs the program in the folder, so that a file of it can be named alone.
ProgramRun resave(const TempFolder& folder, const std::vector<std::string>& arguments) {
    // The child's standard output and errors go to files in the folder, which are read back after
    // the child has ended.
    const std::string outputPath = folder.file("stdout.txt");
    const std::string errorsPath = folder.file("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes into the folder before the program starts, so bare names such as "out.zvk"
    // or "-IN-" resolve there.
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv[0] is also the path given to posix_spawn, which does no PATH search, so the macro must
    // name the program's path.
    std::vector<std::string> all = {VELKARO_RESAVE_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The argv pointers point into the strings of all, so all must outlive the spawn call.
    for (auto& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal, such as SIGXFSZ, reports -1 instead of an exit code.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.output = readFile(outputPath);
    run.errors = readFile(errorsPath);
    return run;
}

TEST(Resave, WritesWhatTheEditorSaves) {
    TempFolder folder;
    // The input holds an escaped ampersand and an empty key element. The output must keep the
    // entity escaped and the element in its self-closing form.
    const std::string in = folder.write("in.zvk", "<game_list><game><full_name>A &amp; B</full_name><key/></game></game_list>");
    const ProgramRun run = resave(folder, {in, folder.file("out.zvk")});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string out = readFile(folder.file("out.zvk"));
    EXPECT_NE(out.find("<full_name>A &amp; B</full_name>"), std::string::npos) << out;
    EXPECT_NE(out.find("<key/>"), std::string::npos) << out;
}

TEST(Resave, HelpPrintsTheUsageAndSucceeds) {
    TempFolder folder;
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun run = resave(folder, {option});
        EXPECT_EQ(run.status, 0) << option;
        // rfind with position 0 matches only at the start, so the output must begin with the usage
        // line.
        EXPECT_EQ(run.output.rfind("usage: velkaro-resave [--] IN OUT\n", 0), 0u) << run.output;
        EXPECT_EQ(run.errors, "");
    }
}

// Options are read as velkaro-replay reads them: an unknown one is named
// with the usage, and "--" ends them, so that a file may be named like one.
TEST(Resave, UnknownOptionsAreRefusedAndDoubleDashEndsThem) {
    TempFolder folder;
    folder.write("-IN-", "<game_list><game><full_name>Dashed</full_name></game></game_list>");
    folder.write("in.zvk", "<game_list><game><full_name>Plain</full_name></game></game_list>");
    const std::string usage = "usage: velkaro-resave [--] IN OUT\n";
    // Only the first "--" ends options, and a second one counts as a file name. Three operands
    // then give the usage with status 2, and reading a file named "--" fails with status 1. After
    // "--", "--bogus" is written as an output file.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string errors;
        const char* target;   // the file written
        const char* written;  // the full name it holds after the run; "": it is not there
    } cases[] = {
        {{"--bogus", "out.zvk"}, 2, "velkaro-resave: unknown option \"--bogus\"\n" + usage, "out.zvk", ""},
        {{"in.zvk", "-o", "out.zvk"}, 2, "velkaro-resave: unknown option \"-o\"\n" + usage, "out.zvk", ""},
        {{"-IN-", "out.zvk"}, 2, "velkaro-resave: unknown option \"-IN-\"\n" + usage, "out.zvk", ""},
        {{"--", "-IN-", "out.zvk"}, 0, "", "out.zvk", "Dashed"},
        {{"in.zvk", "--", "out.zvk"}, 0, "", "out.zvk", "Plain"},
        {{"--", "in.zvk", "--bogus"}, 0, "", "--bogus", "Plain"},
        {{"--", "in.zvk"}, 2, usage, "out.zvk", ""},
        {{"--", "--", "in.zvk", "out.zvk"}, 2, usage, "out.zvk", ""},
        {{"--", "--", "out.zvk"}, 1, "velkaro-resave: cannot read --: The file does not exist.\n", "out.zvk", ""},
    };
    for (const auto& c : cases) {
        const std::string target = folder.file(c.target);
        // The target is removed before each run, so a missing file afterwards shows this run wrote
        // nothing.
        std::filesystem::remove(target);
        const ProgramRun run = resave(folder, c.arguments);
        std::string line;
        // The arguments are joined into one line that labels each failed expectation.
        for (const std::string& argument : c.arguments) line += argument + " ";
        EXPECT_EQ(run.status, c.status) << line;
        EXPECT_EQ(run.errors, c.errors) << line;
        EXPECT_EQ(run.output, "") << line;
        // An empty written text means no output file is expected.
        if (*c.written == '\0') {
            EXPECT_FALSE(std::filesystem::exists(target)) << line;
        } else {
            EXPECT_NE(readFile(target).find(std::string("<full_name>") + c.written + "</full_name>"), std::string::npos)
                << line << ": " << readFile(target);
        }
    }
}

// lstat does not follow links, so a symbolic link reports S_IFLNK. Only the file-type bits of
// st_mode are compared.
bool isNode(const std::string& path, mode_t type) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

TEST(Resave, FailuresExitWithOneAndSaySo) {
    TempFolder folder;
    const std::string in = folder.write("in.zvk", "<game_list><game/></game_list>");
    const std::string readOnly = folder.write("readonly.zvk", "keep me");
    ::chmod(readOnly.c_str(), 0444);
    // Targets that are no regular file stay what they are; a link to a
    // regular file is followed.
    const std::string pipe = folder.file("out.fifo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string device = folder.file("out.null");
    // mknod of a character device usually needs privilege. When it fails, the device case is
    // simply left out.
    const bool madeDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // as /dev/null
    // Read within the readers' node limit, but laid out with a text of white
    // space before each element it would go beyond it.
    std::string manyElements = "<game_list><game>";
    for (unsigned i = 0; i < tavrinXML::maxNodes() / 2; ++i) manyElements += "<b/>";
    const std::string dense = folder.write("dense.zvk", manyElements + "</game></game_list>");
    const std::string linked = folder.write("linked.zvk", "old");
    const std::string link = folder.file("link.zvk");
    // The link points at linked.zvk, which a save through the link must overwrite while the link
    // stays a link.
    ASSERT_EQ(::symlink(linked.c_str(), link.c_str()), 0);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* messagePart;
    };
    // A single operand is a usage error with status 2, unlike the failures with status 1.
    std::vector<Case> cases = {
        {{folder.file("absent.zvk"), folder.file("out.zvk")}, 1, "cannot read"},
        {{folder.write("other.xml", "<other/>"), folder.file("out.zvk")}, 1, "cannot read"},
        {{in, folder.file("no/such/folder/out.zvk")}, 1, "cannot write"},
        {{in, readOnly}, 1, "read-only"},
        {{in}, 2, "usage"},
        {{in, pipe}, 1, "out.fifo is a named pipe (FIFO), not a regular file; a save replaces only regular files."},
        {{in, link}, 0, ""},
        {{dense, folder.file("refused.zvk")}, 1,
         "refused.zvk: The file would not read back as saved: the file would hold more than the limit of"},
    };
    // The device case is added only when the device node could be made.
    if (madeDevice) cases.push_back({{in, device}, 1, "out.null is a character device, not a regular file"});
    for (const Case& c : cases) {
        const ProgramRun run = resave(folder, c.arguments);
        // The last argument names the target when a case fails.
        EXPECT_EQ(run.status, c.status) << c.arguments.back();
        EXPECT_NE(run.errors.find(c.messagePart), std::string::npos) << run.errors;
    }
    // Each refused target must keep its content or its node type afterwards. The dense case must
    // leave no refused.zvk behind.
    EXPECT_EQ(readFile(readOnly), "keep me");
    EXPECT_TRUE(isNode(pipe, S_IFIFO));
    if (madeDevice) {
        EXPECT_TRUE(isNode(device, S_IFCHR));
    }
    EXPECT_TRUE(isNode(link, S_IFLNK));
    EXPECT_FALSE(std::filesystem::exists(folder.file("refused.zvk")));
    EXPECT_NE(readFile(linked).find("<game_list"), std::string::npos);
}

// An input that cannot be read is refused for the reason the editor's Open
// gives for it.
TEST(Resave, UnreadableInputsGiveTheEditorsReasons) {
    TempFolder folder;
    const std::string locked = folder.write("locked.zvk", "<game_list/>");
    ::chmod(locked.c_str(), 0);
    const std::string lockedFolder = folder.file("private");
    ::mkdir(lockedFolder.c_str(), 0700);
    const std::string hidden = folder.write("private/inside.zvk", "<game_list/>");
    ::chmod(lockedFolder.c_str(), 0);
    // The superuser's runs would succeed, so their paths become empty and those cases are skipped.
    const bool readsAnything = ::geteuid() == 0;  // the superuser reads a file without permissions
    const std::string in = folder.write("in.zvk", "<game_list/>");
    const std::string loop = folder.file("loop.zvk");
    ::symlink((loop + "-back").c_str(), loop.c_str());
    ::symlink(loop.c_str(), (loop + "-back").c_str());
    // truncate grows the file to one byte past 64 MiB, 67108864 + 1, so the size check refuses it
    // without any parsing.
    const std::string huge = folder.write("huge.zvk", "<game_list>");
    ::truncate(huge.c_str(), 64 * 1024 * 1024 + 1);
    const struct {
        std::string in;
        const char* reason;
    } cases[] = {
        {folder.file("absent.zvk"), "The file does not exist."},
        {folder.path().string(), "This is a folder, not a file."},
        {readsAnything ? std::string() : locked, "The file cannot be read (no permission)."},
        {readsAnything ? std::string() : hidden, "The file cannot be read (no permission)."},
        {folder.write("empty.zvk", ""),
         "The file is not a well-formed XML document: line 1, column 1: Document is empty."},
        {loop, "The file cannot be reached: its path goes through a loop of symbolic links, or through too many of "
               "them."},
        {folder.file(std::string(300, 'n') + ".zvk"), "The file's name or path is longer than the system allows."},
        {in + "/x", "The file cannot be reached: a part of its path is a file, not a folder."},
        {huge, "The file is longer than the limit of 67108864 bytes (64 MiB) for one configuration file."},
    };
    for (const auto& c : cases) {
        if (c.in.empty()) continue;
        const ProgramRun run = resave(folder, {c.in, folder.file("out.zvk")});
        EXPECT_EQ(run.status, 1) << c.in;
        // Each refusal must be this exact single line: program name, "cannot read", the path as
        // given, then the reason.
        EXPECT_EQ(run.errors, "velkaro-resave: cannot read " + c.in + ": " + c.reason + "\n");
    }
}

// While it lives, files that this process and the programs it starts write
// stop growing at the limit: a write beyond it fails (EFBIG), as one on a
// full disk does (ENOSPC), instead of ending the writer with SIGXFSZ.
class FileSizeLimit {
public:
    // The previous limit is kept for the destructor. The soft limit is capped at the hard one,
    // because an unprivileged process cannot raise it beyond rlim_max.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        limit.rlim_cur = std::min(bytes, before_.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // An ignored SIGXFSZ stays ignored across exec, just as the size limit is inherited. A
        // spawned program's oversized write therefore returns EFBIG instead of ending it.
        signalBefore_ = ::signal(SIGXFSZ, SIG_IGN);
    }
    // Both the limit and the signal disposition go back to what they were.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, signalBefore_);
    }
    // Copying is refused so that the restore happens exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    sighandler_t signalBefore_ = SIG_DFL;
};

// A write that fails on the way names the file once, with the system's
// reason, and an old output stays as it was.
TEST(Resave, AFailedWriteNamesTheFileOnce) {
    TempFolder folder;
    std::string games = "<game_list>";
    // One game is 42 bytes, as in "<game><full_name>Game 0</full_name></game>", so 1000 games come
    // to about 42 KB. That lies well past the 16 KiB limit set below.
    for (int i = 0; i < 1000; ++i) games += "<game><full_name>Game " + std::to_string(i) + "</full_name></game>";
    const std::string in = folder.write("in.zvk", games + "</game_list>");
    const std::string old = folder.write("old.zvk", "keep me");
    // The failing write is tried against a new output and against an existing one.
    for (const std::string& out : {folder.file("new.zvk"), old}) {
        ProgramRun run;
        {
            FileSizeLimit limit(16 * 1024);
            run = resave(folder, {in, out});
        }
        EXPECT_EQ(run.status, 1) << out;
        // The reason "File too large" is the system's text for EFBIG. Because the whole text is
        // compared, the file name must appear exactly once.
        EXPECT_EQ(run.errors, "velkaro-resave: Cannot write " + out + ": File too large\n");
    }
    // The failed write leaves no partial new file, and the old one keeps its content.
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.zvk")));
    EXPECT_EQ(readFile(old), "keep me");
}

}  // namespace
