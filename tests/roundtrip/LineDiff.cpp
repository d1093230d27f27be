/*
 * Builds a longest-common-subsequence table over the two lists, then walks it from the front,
 * keeping shared lines silent and emitting "- " and "+ " for the rest.
 */
#include "tests/roundtrip/LineDiff.h"

#include <algorithm>

namespace roundtrip {

std::vector<std::string> lineDiff(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    const std::size_t n = before.size();
    const std::size_t m = after.size();
    // common[i][j]: length of the longest common subsequence of the tails.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // Filled from the back, so each cell reads cells already set. The extra zero row and column
    // stand for empty tails.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = before[i] == after[j] ? common[i + 1][j + 1] + 1
                                                 : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<std::string> diff;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && before[i] == after[j]) {
            ++i;
            ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            diff.push_back("- " + before[i++]);
        } else {
            diff.push_back("+ " + after[j++]);
        }
    }
    return diff;
}

}  // namespace roundtrip
