/*
 * Opens an existing regular file as a desktop double click does; failures are printed and the
 * function returns false.
 */
#include "runtime/app/ShellOpen.h"

#include <QUrl>
#include <cstdio>
#include <unistd.h>

#include "gui/ProgramLauncher.h"

bool openFileWithShell(ProgramLauncher& launcher, const std::filesystem::path& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        std::printf("%s doesn't exist\n", path.c_str());
        std::fflush(stdout);
        return false;
    }
    const QString file = QString::fromStdString(path.string());
    // access(X_OK) picks the route: a file this user may execute is started with no arguments, and
    // any other file goes to the desktop opener as a file URL.
    const bool started = ::access(path.c_str(), X_OK) == 0 ? launcher.startProgram(file, {})
                                                            : launcher.openUrl(QUrl::fromLocalFile(file));
    if (!started) {
        std::printf("CreateProcess failed.\n");
        std::fflush(stdout);
    }
    return started;
}
