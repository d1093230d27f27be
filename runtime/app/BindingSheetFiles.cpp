/*
 * Makes sheet files under names that only this call creates, and deletes them again. Every
 * filesystem error is reported through an error code, so nothing here throws.
 */
#include "runtime/app/BindingSheetFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

#include "runtime/update/PrivateFolder.h"

namespace {

// Four hexadecimal digits give this many names.
constexpr int kSheetNames = 0x10000;

bool hasHtmlExtension(const std::filesystem::path& path)
{
    return path.extension() == ".html";
}

}  // namespace

std::filesystem::path makeSheetPath(const std::filesystem::path& folder)
{
    if (!ensurePrivateFolder(folder.string(), nullptr))
        return {};
    // The generator is seeded once per process. A random start spreads the runs over the name
    // space instead of probing from 0000 every time.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> numbers(0, kSheetNames - 1);
    const int start = numbers(generator);
    // Every name is tried once, from a random one on.
    for (int i = 0; i < kSheetNames; ++i) {
        char name[16];
        // The count wraps: a start of 0xFFFE at i = 3 gives 0x0001, which makes the name
        // ZVK0001.html. Its 12 characters and the terminator fit in the buffer.
        std::snprintf(name, sizeof name, "ZVK%04X.html", (start + i) % kSheetNames);
        const std::filesystem::path path = folder / name;
        // O_EXCL fails on any name that exists, O_NOFOLLOW refuses a link at that name, and mode
        // 0600 keeps the file to its owner.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // Only a taken name moves the search on; any other failure ends it at once.
        if (errno != EEXIST)
            return {};
    }
    return {};
}

void deleteSheets(const std::filesystem::path& folder)
{
    if (folder.empty())
        return;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return;
    // The rmdir after the loop succeeds only on an empty folder, and its failure is ignored.
    for (const std::filesystem::directory_entry& entry : entries) {
        std::error_code kindError;
        // is_directory follows links, so a link to a folder is left alone. An error there counts
        // as not a folder, and a failed remove is ignored.
        if (hasHtmlExtension(entry.path()) && !entry.is_directory(kindError))
            std::filesystem::remove(entry.path(), kindError);
    }
    ::rmdir(folder.c_str());
}
