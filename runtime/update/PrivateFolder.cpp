/*
 * Finds the user's cache folder from the environment, and creates or tightens a folder so that
 * only this user owns it and can enter it, reporting why when that cannot be done.
 */
#include "runtime/update/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool fail(std::string* reason, const std::string& text)
{
    if (reason != nullptr)
        *reason = text;
    return false;
}

bool isAbsolute(const char* path)
{
    // An unset variable gives null; a relative value is ignored in the same way as an unset one.
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::string userCacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (isAbsolute(cache))
        return cache;
    const char* home = std::getenv("HOME");
    if (isAbsolute(home))
        return std::string(home) + "/.cache";
    return {};
}

bool ensurePrivateFolder(const std::string& path, std::string* reason)
{
    if (path.empty() || path[0] != '/')
        return fail(reason, "not an absolute path: " + path);

    // Create what is missing, from the top down.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        // Each prefix that ends before a slash is made in turn, so /a/b/c gives /a, then /a/b,
        // then /a/b/c; folders that already exist keep their own modes.
        const std::string part = path.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return fail(reason, "cannot create " + part + ": " + std::strerror(errno));
        if (slash == std::string::npos)
            break;
    }

    struct stat info;
    // lstat is used rather than stat, so a symbolic link in the last place fails the folder test
    // below.
    if (lstat(path.c_str(), &info) != 0)
        return fail(reason, "cannot read " + path + ": " + std::strerror(errno));
    if (!S_ISDIR(info.st_mode))
        return fail(reason, path + " is not a folder");
    if (info.st_uid != geteuid())
        return fail(reason, path + " belongs to another user");
    if ((info.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0)
        return fail(reason, "cannot make " + path + " private: " + std::strerror(errno));
    return true;
}
