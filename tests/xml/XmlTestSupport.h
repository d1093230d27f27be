// Helpers for the XML wrapper tests: a private temporary folder, file
// access, and a compact text form of a Node tree for table comparisons.
#pragma once

#include "xml/tavrinXML.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace xmltest {

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes away.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-xml-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    std::string write(const std::string& name, const std::string& content) const {
        const std::string target = file(name);
        std::ofstream(target, std::ios::binary) << content;
        return target;
    }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// name"text"{child,child}; line ends and tabs are shown as \n and \t.
inline std::string describe(const tavrinXML::Node& node) {
    std::string out = node.name + "\"";
    for (char c : node.text) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    out += "\"";
    if (!node.children.empty()) {
        out += "{";
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (i) out += ",";
            out += describe(*node.children[i]);
        }
        out += "}";
    }
    return out;
}

// True when any name or text in the tree contains the given piece.
inline bool treeContains(const tavrinXML::Node& node, const std::string& piece) {
    if (node.name.find(piece) != std::string::npos || node.text.find(piece) != std::string::npos) return true;
    for (const tavrinXML::Node* child : node.children) {
        if (treeContains(*child, piece)) return true;
    }
    return false;
}

struct ParseResult {
    std::unique_ptr<tavrinXML::Node> root;
    std::vector<std::string> errors;
};

inline ParseResult parseFile(const std::string& path) {
    ParseResult result;
    result.root.reset(tavrinXML::Parser::getInstance()->parseXMLfile(path, result.errors));
    return result;
}

}  // namespace xmltest
