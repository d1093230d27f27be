#include "engine/core/DebugLogOutput.h"

#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/os/NonWaitingOutput.h"

namespace {

struct StandardOutput {
    std::mutex mutex;
    velkaro::os::NonWaitingOutput output;
    // The file, pipe or terminal descriptor 1 was when `output` was made.
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    dev_t special = 0;
};

StandardOutput& standardOutput()
{
    // Never destroyed: a thread may log while the process exits.
    static StandardOutput* output = new StandardOutput;
    return *output;
}

}  // namespace

void writeDebugLogLine(std::string_view line)
{
    StandardOutput& out = standardOutput();
    std::lock_guard<std::mutex> lock(out.mutex);
    // Descriptor 1 may be taken over at any time (the runtime's console
    // catches it, and puts the original output back when it stops).
    struct stat now;
    if (fstat(STDOUT_FILENO, &now) != 0)
        return;
    if (!out.known || now.st_dev != out.device || now.st_ino != out.inode || now.st_rdev != out.special) {
        out.output = velkaro::os::NonWaitingOutput(STDOUT_FILENO);
        out.known = true;
        out.device = now.st_dev;
        out.inode = now.st_ino;
        out.special = now.st_rdev;
    }
    // What the program printed before comes first: a tool's buffered
    // output, or the runtime's line not ended yet (it is line-buffered).
    if (__fpending(stdout) > 0)
        std::fflush(stdout);
    out.output.writeLine(line);
}
