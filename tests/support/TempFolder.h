// Private temporary folders for tests, removed with their contents.
#pragma once

#include <string>

namespace velkarotest {

// Makes a new private folder under the temporary folder, named prefix plus a
// unique ending; returns its path. Throws when it cannot be made.
std::string makeTempFolder(const std::string& prefix);

// Removes the folder and everything in it; errors are ignored.
void removeFolder(const std::string& path);

// The whole file as it is stored; empty when it cannot be read.
std::string readFile(const std::string& path);

// A private folder that lives as long as the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "velkaro-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return _path; }
    // Writes the text to a file of that name in the folder; returns its path.
    std::string write(const std::string& fileName, const std::string& text) const;

private:
    std::string _path;
};

}  // namespace velkarotest
