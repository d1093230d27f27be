// Starts the first on-screen keyboard program found on PATH's absolute
// folders (ProgramSearch.h), detached and with the signals of a start
// (DetachedStart.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/os/OnScreenKeyboard.h"

namespace velkaro::os {

class SpawnOnScreenKeyboardLauncher : public IOnScreenKeyboardLauncher {
public:
    // onboard, florence, matchbox-keyboard, xvkbd.
    static std::vector<std::string> defaultPrograms();

    // `searchPath` replaces $PATH when given (tests).
    explicit SpawnOnScreenKeyboardLauncher(std::vector<std::string> programs = defaultPrograms(),
                                           std::optional<std::string> searchPath = std::nullopt);

    bool launch() override;

    // The full path of the first program found, empty when none is.
    std::string findProgram() const;

private:
    std::vector<std::string> programs_;
    std::optional<std::string> searchPath_;
};

}  // namespace velkaro::os
