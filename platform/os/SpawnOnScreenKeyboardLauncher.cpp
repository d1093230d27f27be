/*
 * Tries the configured names in order and keeps the first that findProgramOnPath resolves. launch
 * starts that path detached and returns false when none is found, else whatever
 * startDetachedProgram reports.
 */
#include "platform/os/SpawnOnScreenKeyboardLauncher.h"

#include "platform/os/DetachedStart.h"
#include "platform/os/ProgramSearch.h"

namespace velkaro::os {

std::vector<std::string> SpawnOnScreenKeyboardLauncher::defaultPrograms() {
    return {"onboard", "florence", "matchbox-keyboard", "xvkbd"};
}

SpawnOnScreenKeyboardLauncher::SpawnOnScreenKeyboardLauncher(std::vector<std::string> programs,
                                                             std::optional<std::string> searchPath)
    : programs_(std::move(programs)), searchPath_(std::move(searchPath)) {}

std::string SpawnOnScreenKeyboardLauncher::findProgram() const {
    for (const std::string& program : programs_) {
        std::string path = findProgramOnPath(program, searchPath_);
        if (!path.empty()) {
            return path;
        }
    }
    return {};
}

bool SpawnOnScreenKeyboardLauncher::launch() {
    const std::string program = findProgram();
    if (program.empty()) {
        return false;
    }
    // Passes the file name after the last '/', e.g. onboard for /usr/bin/onboard; with no '/',
    // npos + 1 wraps to 0 and the whole path goes.
    return startDetachedProgram(program, {program.substr(program.rfind('/') + 1)});
}

}  // namespace velkaro::os
