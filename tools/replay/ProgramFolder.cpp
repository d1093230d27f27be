/*
 * Finds the running executable through the Linux /proc/self/exe link and returns the path of
 * configuration_resources in its folder, or empty on failure.
 */
#include "tools/replay/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace replay {

std::string resourcesBesideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return {};
    return (program.parent_path() / "configuration_resources").string();
}

}  // namespace replay
