/*
 * The no-replace file operations are built on POSIX calls with raw descriptors. A copy opens the
 * source, makes sure it is a regular file, creates the target exclusively and streams the data
 * through a buffer, removing the target if anything fails. A rename uses renameat2 with
 * RENAME_NOREPLACE and falls back to a hard link plus unlink. A delete checks the write bits and
 * the user's access before it unlinks. Each function turns errno into a FileResult, so callers can
 * tell an existing target or a read-only file apart from any other failure.
 */
#include "runtime/app/FileOperations.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// write may take fewer bytes than asked, so the loop moves past what was written until nothing is
// left. An interrupted call is retried; any other error ends the copy.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A read of 0 means end of file and success. Each partial read is passed on at once, so a file of
// any size needs only this one buffer.
bool copyContents(int in, int out)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!writeAll(out, buffer, static_cast<size_t>(got)))
            return false;
    }
}

}  // namespace

bool isPlainFileName(const std::string& name)
{
    // The set is built with an explicit length of 3 because a plain literal would stop at the NUL
    // and leave it out. ".." is refused anywhere in the name: "notes.cfg" passes, while "../x" and
    // "a..b" both fail.
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

FileResult copyWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FileResult::Failed;
    struct stat info {};
    // Only a regular file is copied; a directory, device or other special source fails here.
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return FileResult::Failed;
    }
    // O_EXCL: the copy is made only when no file of that name exists.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        // errno is read before close, which could overwrite it.
        const bool exists = errno == EEXIST;
        ::close(in);
        return exists ? FileResult::Exists : FileResult::Failed;
    }
    const bool copied = copyContents(in, out);
    ::close(in);
    // The result of close(out) is checked because a write error may only show up there. On failure
    // the half-written target is unlinked.
    if (::close(out) != 0 || !copied) {
        ::unlink(to.c_str());
        return FileResult::Failed;
    }
    return FileResult::Done;
}

FileResult renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // AT_FDCWD resolves relative paths from the current directory, just as rename would.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return FileResult::Done;
    if (errno == EEXIST)
        return FileResult::Exists;
    // EINVAL or ENOSYS mean the file system or kernel does not know the flag. Only these two lead
    // to the fallback; every other error is final.
    if (errno != EINVAL && errno != ENOSYS)
        return FileResult::Failed;
    // A file system without RENAME_NOREPLACE: a hard link is refused for an
    // existing name just as well.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno == EEXIST ? FileResult::Exists : FileResult::Failed;
    // If the source cannot be unlinked, both names would exist. The new link is removed, so only
    // the source stays, as it was before the call.
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return FileResult::Failed;
    }
    return FileResult::Done;
}

FileResult deleteFile(const std::filesystem::path& path)
{
    struct stat info {};
    // lstat looks at a symbolic link itself rather than its target. A link is not a regular file,
    // so it skips the permission test and the link alone is unlinked.
    if (path.empty() || ::lstat(path.c_str(), &info) != 0)
        return FileResult::Failed;
    // 0222 covers every write bit, so mode 0444 is read-only. access(W_OK) also catches a file
    // such as 0644 that belongs to another user.
    if (S_ISREG(info.st_mode) && ((info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0))
        return FileResult::ReadOnly;
    if (::unlink(path.c_str()) == 0)
        return FileResult::Done;
    // These errors come from a folder that refuses the unlink or from a read-only file system.
    return errno == EACCES || errno == EPERM || errno == EROFS ? FileResult::ReadOnly : FileResult::Failed;
}
