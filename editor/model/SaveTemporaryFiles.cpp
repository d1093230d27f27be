#include "editor/model/SaveTemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace velkaro::editor {

namespace {

// The characters mkostemp puts in place of the six X.
bool isTemplateCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr std::size_t kRandomPartLength = 6;

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

// Removes the entry `fileName` of the open folder when it is a file left by
// a save of this user: a regular file (no link is followed), owned by this
// user, that no process holds locked.
void removeWhenLeftBehind(int folderFd, const char* fileName) {
    const int fd = ::openat(folderFd, fileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {};
    struct stat named {};
    const bool leftBehind = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
                            ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // The name still stands for the file that was checked.
    if (leftBehind && ::fstatat(folderFd, fileName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        ::unlinkat(folderFd, fileName, 0);
    }
    ::close(fd);  // releases the lock
}

}  // namespace

SaveTemporaryFile createSaveTemporaryFile(const std::string& folder, const std::string& name) {
    SaveTemporaryFile file;
    file.path = (folder == "/" ? "" : folder) + "/." + name + "." + std::string(kRandomPartLength, 'X');
    // Not inherited by programs the editor starts, which would keep the lock.
    file.fd = ::mkostemp(file.path.data(), O_CLOEXEC);
    if (file.fd >= 0) ::flock(file.fd, LOCK_EX);
    return file;
}

void removeLeftSaveTemporaryFiles(const std::string& folder, const std::string& name) {
    const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.c_str()));
    if (!directory) return;
    const int folderFd = ::dirfd(directory.get());
    while (const dirent* entry = ::readdir(directory.get())) {
        if (isSaveTemporaryFileName(entry->d_name, name)) removeWhenLeftBehind(folderFd, entry->d_name);
    }
}

bool isSaveTemporaryFileName(const std::string& fileName, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (fileName.size() != prefix.size() + kRandomPartLength || fileName.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < fileName.size(); ++i) {
        if (!isTemplateCharacter(fileName[i])) return false;
    }
    return true;
}

}  // namespace velkaro::editor
