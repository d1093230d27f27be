// Names the binding sheet derives from condition records, and the references
// it makes to its stylesheet and pictures.
#include <filesystem>
#include <system_error>

#include "engine/core/BindingSheet.h"

namespace bindingsheet {
namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Percent-encodes every byte but the unreserved characters and "/", so that
// spaces, "#", "?", "%" and non-ASCII names stay part of the path.
std::string encodedPath(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte) || byte == '/') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace

std::string handName(const std::string& handText)
{
    if (handText == "L_")
        return "left";
    if (handText == "R_")
        return "right";
    return handText;
}

std::string placeName(const Game::_ConditionData& record)
{
    std::string name = record.hand;
    if (!name.empty())
        name += "_";
    name += record.input;
    if (!record.direction.empty())
        name += "_" + record.direction;
    return name;
}

bool describesControllerInput(const Game::_ConditionData& record) { return record.input != "NULL"; }

std::string fileUrl(const std::string& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    return "file://" + encodedPath(absolute.lexically_normal().string());
}

std::string resourceReference(const std::vector<std::string>& resourceFolders, const std::string& subfolder,
                              const std::string& file)
{
    for (const std::string& folder : resourceFolders) {
        // An empty folder names no folder; joining it would point at the root.
        if (folder.empty())
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / subfolder / file;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return fileUrl(candidate.string());
    }
    return "../" + subfolder + "/" + encodedPath(file);
}

}  // namespace bindingsheet
