#include "editor/model/GameFileWriter.h"

#include "editor/model/DocumentText.h"
#include "editor/model/GameFileDocument.h"
#include "editor/model/SaveTemporaryFiles.h"
#include "editor/model/SavedFileLimits.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro::editor {

namespace {

// Files get the permissions a new file of the user would get.
mode_t newFileMode() {
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
            break;
        }
    }
    return 0666 & ~mask;
}

std::string systemError(int code) { return std::strerror(code); }

// What a node that is neither a regular file nor a folder is, in words.
std::string kindOfNode(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Replaces the file at target with the bytes, through a temporary file in
// the same folder.
bool replaceFile(const std::string& path, const char* data, size_t size, std::string& error) {
    if (path.empty()) {
        error = "No file name was given.";
        return false;
    }
    std::string target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // Saving through a link replaces the file it points to, not the link.
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) {
            error = "The file " + path + " is a link to a file that cannot be reached.";
            return false;
        }
        target = resolved;
    }
    mode_t mode = newFileMode();
    bool replacing = false;
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            error = target + " is a folder.";
            return false;
        }
        // The save would put a regular file in the place of a pipe or a
        // device (the system's /dev/null, say): such a target is left as
        // it is. Nothing opens it here, which could wait on a pipe.
        if (!S_ISREG(info.st_mode)) {
            error = target + " is " + kindOfNode(info.st_mode) + ", not a regular file; a save replaces only regular files.";
            return false;
        }
        if (::access(target.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0) {
            error = "This file is read-only: " + target;
            return false;
        }
        mode = info.st_mode & 07777;
        replacing = true;
    }

    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // What earlier saves of this file left when they were killed before
    // their rename goes first, also to make room.
    removeLeftSaveTemporaryFiles(folder, base);
    const SaveTemporaryFile created = createSaveTemporaryFile(folder, base);
    const int fd = created.fd;
    const std::string& temporary = created.path;
    if (fd < 0) {
        const int code = errno;
        error = code == ENOENT ? "The folder " + folder + " does not exist."
                               : "Cannot write in the folder " + folder + ": " + systemError(code);
        return false;
    }
    // The replaced file keeps its owner where the system lets us.
    if (replacing) (void)::fchown(fd, info.st_uid, info.st_gid);
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0 && ::fchmod(fd, mode) == 0;
    int code = errno;
    // The lock stays on the file from its close to its rename, through a
    // second descriptor of it.
    const int lockHolder = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) ::unlink(temporary.c_str());
    if (lockHolder >= 0) ::close(lockHolder);
    if (!ok) {
        error = "Cannot write " + target + ": " + systemError(code);
        return false;
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

}  // namespace

bool writeGameListFile(const tavrinXML::Node& root, const std::string& path, std::string& error,
                       const FileFrame* surroundings) {
    SavedFileLimits limits;
    std::string text;
    if (!documentText(root, surroundings, limits, text, error)) return false;
    if (!limits.refusal().empty()) {
        error = limits.refusal();
        return false;
    }
    return replaceFile(path, text.data(), text.size(), error);
}

bool saveGameConfigurationFile(const std::vector<EditorGame*>& games, const std::string& path, std::string& error) {
    const auto root = buildGameListDocument(games);
    return writeGameListFile(*root, path, error, fileFrameOf(games));
}

}  // namespace velkaro::editor
