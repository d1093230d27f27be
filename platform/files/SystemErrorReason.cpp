/*
 * Maps an errno value to a one-sentence reason, with fixed wording for the common path and
 * permission errors.
 */
#include "platform/files/SystemErrorReason.h"

#include <cerrno>
#include <cstring>

namespace velkaro::files {

std::string systemErrorReason(int errorNumber) {
    switch (errorNumber) {
    case ENOENT: return "The file does not exist.";
    case EISDIR: return "This is a folder, not a file.";
    case EACCES:
    // EPERM and EACCES share one sentence, since both read as missing permission.
    case EPERM: return "The file cannot be read (no permission).";
    case ELOOP:
        return "The file cannot be reached: its path goes through a loop of symbolic links, or through too many of "
               "them.";
    case ENAMETOOLONG: return "The file's name or path is longer than the system allows.";
    case ENOTDIR: return "The file cannot be reached: a part of its path is a file, not a folder.";
    // Any other number gives "The file cannot be read (" followed by strerror's text and ").".
    default: return std::string("The file cannot be read (") + std::strerror(errorNumber) + ").";
    }
}

}  // namespace velkaro::files
