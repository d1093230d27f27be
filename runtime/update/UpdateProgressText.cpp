/*
 * Turns bytes received and a total into the bar's percent and a megabyte text. std::to_chars
 * formats the numbers, so the decimal point is the same in every locale.
 */
#include "runtime/update/UpdateProgressText.h"

#include <charconv>

namespace {

std::string megabytes(std::int64_t bytes)
{
    char buffer[64];
    // 1048576 bytes make one MB, shown with two decimals: 1090519 bytes gives "1.04 MB".
    const double value = static_cast<double>(bytes) / 1048576.0;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr) + " MB";
}

}  // namespace

UpdateProgressText describeUpdateProgress(std::int64_t bytes, std::int64_t total)
{
    if (bytes < 0)
        bytes = 0;
    UpdateProgressText progress;
    if (total <= 0) {
        progress.percent = -1;
        progress.text = megabytes(bytes);
        return progress;
    }
    const float ratio = static_cast<float>(bytes) / static_cast<float>(total) * 100.0f;
    // Capped at 100 when bytes exceed total. Below that it truncates: 512 of 1024 gives 50.
    progress.percent = ratio >= 100.0f ? 100 : static_cast<int>(ratio);
    progress.text = megabytes(bytes) + " of " + megabytes(total);
    return progress;
}
