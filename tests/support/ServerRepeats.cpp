#include "tests/support/ServerRepeats.h"

#include <cstddef>

std::vector<std::string> utf8Characters(const std::string& text)
{
    std::vector<std::string> characters;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 || characters.empty())
            characters.emplace_back();
        characters.back() += byte;
    }
    return characters;
}

int serverRepeats(long heldMs, int delayMs, int intervalMs)
{
    // The server's times are whole milliseconds, its repeat timer set a
    // little after its time of the press.
    constexpr long kServerMs = 2;
    if (heldMs + kServerMs < delayMs)
        return 0;
    return 1 + static_cast<int>((heldMs + kServerMs - delayMs) / (intervalMs > 0 ? intervalMs : 1));
}

bool readWithRepeats(const std::string& read, const std::vector<std::string>& typed,
                     const std::vector<int>& repeats)
{
    const std::vector<std::string> got = utf8Characters(read);
    // reachable[j]: the characters typed so far can have been read as the
    // first j read.
    std::vector<bool> reachable(got.size() + 1, false);
    reachable[0] = true;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const int most = 1 + (i < repeats.size() ? repeats[i] : 0);
        std::vector<bool> next(got.size() + 1, false);
        for (std::size_t j = 0; j < got.size(); ++j) {
            if (!reachable[j])
                continue;
            for (int k = 0; k < most && j + k < got.size() && got[j + k] == typed[i]; ++k)
                next[j + k + 1] = true;
        }
        reachable.swap(next);
    }
    return reachable[got.size()];
}
