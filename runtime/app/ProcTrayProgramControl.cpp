/*
 * Finds a process of the current user by program name, and ends a process with SIGTERM. find walks
 * the numeric entries of the proc root, skips processes owned by other users, turns each one's
 * first command-line argument into a program name and compares it with the name asked for. The
 * first match's id is returned and can then be passed to terminate.
 */
#include "runtime/app/ProcTrayProgramControl.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/os/ProcessExecutableName.h"

namespace {

// Accepts only a non-empty name made of digits. The value is checked before each digit is added,
// so it stops near a billion and the int cast cannot overflow. A name of "0" gives false.
bool isProcessId(const char* name, int& pid)
{
    if (*name == '\0')
        return false;
    long value = 0;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9' || value > 100000000L)
            return false;
        value = value * 10 + (*c - '0');
    }
    pid = static_cast<int>(value);
    return pid > 0;
}

// The first argument of the process's command line; empty when unreadable.
std::string firstArgument(const std::string& processFolder)
{
    // cmdline holds the arguments separated by NUL bytes, so reading up to the first NUL gives the
    // first argument. A file that cannot be opened leaves the string empty.
    std::ifstream in(processFolder + "/cmdline", std::ios::binary);
    std::string argument;
    std::getline(in, argument, '\0');
    return argument;
}

}  // namespace

std::optional<int> ProcTrayProgramControl::find(const std::string& programName)
{
    DIR* folder = opendir(procRoot_.c_str());
    if (folder == nullptr) {
        std::printf("Cannot list the processes in %s: %s\n", procRoot_.c_str(), std::strerror(errno));
        std::fflush(stdout);
        return std::nullopt;
    }
    const uid_t user = getuid();
    std::optional<int> found;
    while (dirent* entry = readdir(folder)) {
        int pid = 0;
        if (!isProcessId(entry->d_name, pid))
            continue;
        const std::string processFolder = procRoot_ + "/" + entry->d_name;
        struct stat info;
        // Entries whose process has gone before stat, and processes of other users, are skipped.
        if (stat(processFolder.c_str(), &info) != 0 || info.st_uid != user)
            continue;
        if (velkaro::os::executableNameFromArgument(firstArgument(processFolder)) == programName) {
            found = pid;
            break;
        }
    }
    closedir(folder);
    return found;
}

bool ProcTrayProgramControl::terminate(int pid)
{
    // A tray program that ended by itself since it was found (while the
    // start-up question was open) is gone, as asked: no failure.
    return pid > 0 && (kill(pid, SIGTERM) == 0 || errno == ESRCH);
}
