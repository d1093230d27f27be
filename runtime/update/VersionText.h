// Version texts are four decimal numbers joined by "." (2.0.0.3545). The
// update check and the single-instance check compare them with this.
#pragma once

#include <string_view>

// Compares two version texts part by part as numbers, so 2.0.0.10000 is
// newer than 2.0.0.9999. A missing part counts as 0; each part counts by its
// leading number (spaces before it skipped, text after it ignored, digits
// beyond the range saturate). Negative when a is older than b, 0 when they
// name the same version, positive when a is newer.
int compareVersionTexts(std::string_view a, std::string_view b);
