// Version texts: four decimal numbers joined by "." (2.0.0.99). The
// program's comes from the build, the engine library's from the library.
#pragma once

#include <string>

// The program's version text.
std::string programVersionText();
// The version text of the engine library the program runs with.
std::string engineVersionText();

// Compares two version texts part by part as numbers (2.0.0.100 is newer
// than 2.0.0.99; a missing part counts as 0; the leading number of a part
// counts, text after it is ignored). Negative when a is older than b, 0 when
// they are the same version, positive when a is newer.
int compareVersionTexts(const std::string& a, const std::string& b);
