/*
 * Gives tests private temporary folders. makeTempFolder creates one with mkdtemp, removeFolder
 * deletes it recursively while ignoring errors, and readFile returns a file's bytes. TempFolder
 * ties a folder's life to the object.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace velkarotest {

std::string makeTempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp rewrites the XXXXXX in the buffer in place, so the pattern becomes the created
    // folder's path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

void removeFolder(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TempFolder::TempFolder(const std::string& prefix) : _path(makeTempFolder(prefix)) {}

TempFolder::~TempFolder() { removeFolder(_path); }

std::string TempFolder::write(const std::string& fileName, const std::string& text) const
{
    const std::string filePath = _path + "/" + fileName;
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before its path is returned.
    std::ofstream(filePath, std::ios::binary) << text;
    return filePath;
}

}  // namespace velkarotest
