// Version texts: four decimal numbers joined by "." (2.0.0.99). The
// program's comes from the build, the engine library's from the library.
#pragma once

#include <string>

// compareVersionTexts: versions compare part by part as numbers.
#include "runtime/update/VersionText.h"

// The program's version text.
std::string programVersionText();
// The version text of the engine library the program runs with.
std::string engineVersionText();
