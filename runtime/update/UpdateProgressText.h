// What the update dialog shows of a running installer download.
#pragma once

#include <cstdint>
#include <string>

struct UpdateProgressText {
    // 0..100; -1 while the download's size is unknown.
    int percent = 0;
    // "1.04 MB of 10.17 MB"; only "1.04 MB" while the size is unknown.
    std::string text;
};

// The bar's position and the text for `bytes` received of `total` (0 or less
// when the server did not say). The numbers are written the same in every
// locale.
UpdateProgressText describeUpdateProgress(std::int64_t bytes, std::int64_t total);
