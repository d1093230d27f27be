/*
 * Helps a test decide whether the text a client read fits the keys it typed, once the server's key
 * repeats are allowed for. utf8Characters splits texts into characters for the comparisons.
 * serverRepeats bounds how many repeats a held key can have produced. keyAloneCharacters gives the
 * other forms a repeat may be read as. readWithRepeats matches the read text against the typed
 * characters with those allowances, and readsInOrder checks only that the typed characters appear
 * in order.
 */
#include "tests/support/ServerRepeats.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstddef>

std::vector<std::string> utf8Characters(const std::string& text)
{
    std::vector<std::string> characters;
    for (const char byte : text) {
        // A continuation byte (10xxxxxx) is added to the character before it; any other byte, or a
        // continuation byte at the very start, opens a new character.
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
    // Example with delay 600 and interval 25: held 598 gives 600, which is not below 600, so 1 +
    // 0/25 = 1 repeat; held 650 gives 52/25 = 2, so 3 repeats.
    if (heldMs + kServerMs < delayMs)
        return 0;
    // An interval of zero or less is treated as 1 so the division stays defined.
    return 1 + static_cast<int>((heldMs + kServerMs - delayMs) / (intervalMs > 0 ? intervalMs : 1));
}

std::vector<std::string> keyAloneCharacters(Display* display, int keycode)
{
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    // Level 0 of the key in the group now in use, that is, the symbol with no modifier.
    const KeySym keysym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(keycode), state.group, 0);
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol;
    // For a keysym with no case, both results may be the same symbol, and that character is then
    // listed twice.
    XConvertCase(keysym, &lower, &upper);
    std::vector<std::string> characters;
    for (const KeySym each : {lower, upper}) {
        char utf8[8] = {};
        // xkb_keysym_to_utf8 counts the terminating NUL and returns 0 for a keysym with no
        // character, so more than 1 means at least one byte of text.
        if (each != NoSymbol && xkb_keysym_to_utf8(static_cast<xkb_keysym_t>(each), utf8, sizeof utf8) > 1)
            characters.emplace_back(utf8);
    }
    return characters;
}

bool readWithRepeats(const std::string& read, const std::vector<std::string>& typed,
                     const std::vector<int>& repeats, const std::vector<std::vector<std::string>>& repeatsReadAs)
{
    const std::vector<std::string> got = utf8Characters(read);
    // reachable[j]: the characters typed so far can have been read as the
    // first j read.
    std::vector<bool> reachable(got.size() + 1, false);
    // With nothing typed, only an empty read reaches its end.
    reachable[0] = true;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const int most = i < repeats.size() ? repeats[i] : 0;
        const auto isRepeat = [&](const std::string& character) {
            return character == typed[i] ||
                   (i < repeatsReadAs.size() &&
                    std::find(repeatsReadAs[i].begin(), repeatsReadAs[i].end(), character) != repeatsReadAs[i].end());
        };
        std::vector<bool> next(got.size() + 1, false);
        for (std::size_t j = 0; j < got.size(); ++j) {
            // Each typed character must itself be read before its repeats. A repeat read in its
            // alternate form only ever follows that character.
            if (!reachable[j] || got[j] != typed[i])
                continue;
            // The character, then up to `most` repeats.
            std::size_t end = j + 1;
            next[end] = true;
            // Example: typed {"!"}, repeats {2}, read as {{"1"}}. For the read "!11", the "!"
            // reaches 1 and the two repeats reach 2 and 3, so the match succeeds. For "!111" the
            // fourth character is never reached, so it fails.
            for (int k = 0; k < most && end < got.size() && isRepeat(got[end]); ++k)
                next[++end] = true;
        }
        // Positions that the i-th character could not extend drop out, so every read character has
        // to be accounted for.
        reachable.swap(next);
    }
    return reachable[got.size()];
}

bool readsInOrder(const std::string& read, const std::vector<std::string>& typed)
{
    const std::vector<std::string> got = utf8Characters(read);
    std::size_t i = 0;
    // Takes the first match each time; anything read in between is skipped.
    for (std::size_t j = 0; j < got.size() && i < typed.size(); ++j) {
        if (got[j] == typed[i])
            ++i;
    }
    return i == typed.size();
}
