// The version file on the update site: its first line holds the newest
// version's text, a ";" and the full address of that version's installer.
#pragma once

#include <string>
#include <string_view>

struct VersionFileLine {
    std::string version;
    // Empty when the line has no ";".
    std::string installer;
};

// Reads the first line of the file's bytes (up to the first line end; a
// trailing carriage return, spaces and tabs are dropped) and splits it at its
// first ";". Any bytes are accepted: what is not a version reads as one whose
// numbers are 0, and the installer text is checked where it is used.
VersionFileLine parseVersionFile(std::string_view contents);
