// Helpers for the editor model tests: a private temporary folder, reading an
// XML snippet into a node tree, and a compact text form of written elements
// for table comparisons.
#pragma once

#include "editor/model/DocumentReader.h"
#include "xml/tavrinXML.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace modeltest {

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes away.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velkaro-editor-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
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

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) result.push_back(entry.path().filename());
        return result;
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

// The root element of the XML text, read with the XML wrapper.
inline std::unique_ptr<tavrinXML::Node> parse(const std::string& xmlText) {
    TempFolder folder;
    const std::string path = folder.write("snippet.xml", xmlText);
    std::vector<std::string> errors;
    std::unique_ptr<tavrinXML::Node> root(tavrinXML::Parser::getInstance()->parseXMLfile(path, errors));
    if (!root) throw std::runtime_error("cannot parse: " + xmlText);
    return root;
}

// The root element of the XML text, read with the editor's reader, which
// keeps comments and the like.
inline std::unique_ptr<tavrinXML::Node> parseWhole(const std::string& xmlText) {
    TempFolder folder;
    const std::string path = folder.write("snippet.xml", xmlText);
    velkaro::editor::ReadDocument document;
    std::string error;
    if (!velkaro::editor::readDocument(path, document, error)) throw std::runtime_error("cannot parse: " + xmlText);
    return std::move(document.root);
}

// name=text for an element without children, name{child,child} otherwise;
// comments show as #comment=text.
inline std::string compact(const tavrinXML::Node& node) {
    if (node.children.empty()) return node.name + "=" + node.text;
    std::string out = node.name + "{";
    for (size_t i = 0; i < node.children.size(); ++i) {
        if (i) out += ",";
        out += compact(*node.children[i]);
    }
    return out + "}";
}

// The compact form of what `write` adds to an empty parent.
template <class WriteFn>
std::string written(WriteFn write) {
    tavrinXML::Node parent("parent");
    write(parent);
    std::string out;
    for (size_t i = 0; i < parent.children.size(); ++i) {
        if (i) out += ",";
        out += compact(*parent.children[i]);
    }
    return out;
}

inline std::string source(const char* folderName) {
    return std::string(VELKARO_SOURCE_DIR) + "/tests/editor_model/" + folderName;
}

}  // namespace modeltest
