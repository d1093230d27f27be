#include "platform/tavrin/FrameScriptReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/SystemErrorReason.h"

namespace tavrin {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// Counts the lines of the text as it grows and finds the first one over the
// limit, also while its end has not been read yet.
class LineLengthWatch {
public:
    // Looks at what was appended from `from` on; false when a line is over
    // the limit.
    bool check(const std::string& text, std::size_t from) {
        const char* data = text.data();
        for (const void* found; (found = std::memchr(data + from, '\n', text.size() - from)) != nullptr;) {
            const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - data);
            if (end - _line_start > kMaxFrameScriptLineBytes) return false;
            _line_start = end + 1;
            from = end + 1;
            ++_line;
        }
        return text.size() - _line_start <= kMaxFrameScriptLineBytes;
    }
    int line() const { return _line; }

private:
    std::size_t _line_start = 0;
    int _line = 1;
};

}  // namespace

bool readFrameScriptFrom(int fd, std::string& text, std::string& problem) {
    text.clear();
    LineLengthWatch lines;
    char chunk[kChunkBytes];
    for (;;) {
        // One byte past the limit tells a script over it from one that ends there.
        const std::size_t from = text.size();
        const ssize_t count = ::read(fd, chunk, std::min(kChunkBytes, kMaxFrameScriptBytes + 1 - from));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            problem = velkaro::files::systemErrorReason(errno);
            break;
        }
        text.append(chunk, static_cast<std::size_t>(count));
        if (!lines.check(text, from)) {
            problem = "Line " + std::to_string(lines.line()) + " is longer than the limit of " +
                      std::to_string(kMaxFrameScriptLineBytes) + " bytes for one line.";
            break;
        }
        if (text.size() > kMaxFrameScriptBytes) {
            problem = "The script is longer than the limit of " + std::to_string(kMaxFrameScriptBytes) + " bytes (" +
                      std::to_string(kMaxFrameScriptBytes / (1024 * 1024)) + " MiB).";
            break;
        }
        if (count == 0) return true;
    }
    text.clear();
    return false;
}

bool readFrameScriptFile(const std::string& path, std::string& text, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = velkaro::files::systemErrorReason(errno);
        return false;
    }
    struct stat info {};
    bool ok = false;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        problem = velkaro::files::systemErrorReason(EISDIR);
    else
        ok = readFrameScriptFrom(fd, text, problem);
    ::close(fd);
    return ok;
}

}  // namespace tavrin
