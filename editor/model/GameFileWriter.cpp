#include "editor/model/GameFileWriter.h"

#include "editor/model/CarriedElement.h"
#include "editor/model/GameFileDocument.h"
#include "editor/model/SaveTemporaryFiles.h"
#include "xml/LibxmlDocument.h"
#include "xml/tavrinXML.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro::editor {

namespace {

using tavrinXML::DocumentPtr;

const xmlChar* xml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

bool isXmlChar(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one UTF-8 character at pos; returns its length, 0 when invalid.
size_t decodeUtf8(const std::string& text, size_t pos, std::uint32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(pos);
    size_t length;
    std::uint32_t minimum;
    if (first < 0x80) {
        code = first;
        return 1;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2; code = first & 0x1F; minimum = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3; code = first & 0x0F; minimum = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4; code = first & 0x07; minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// A comment may not hold "--" nor end with "-"; a file never gives one that
// does, but the text is made safe all the same.
std::string commentSafeText(std::string text) {
    for (size_t pos = text.find("--"); pos != std::string::npos; pos = text.find("--", pos)) text.insert(pos + 1, " ");
    if (!text.empty() && text.back() == '-') text += ' ';
    return text;
}

std::string processingInstructionSafeText(std::string text) {
    for (size_t pos = text.find("?>"); pos != std::string::npos; pos = text.find("?>", pos)) text.insert(pos + 1, " ");
    return text;
}

// True when the element holds comments or processing instructions and
// nothing else: no child element, character data or text.
bool holdsOnlyAsides(const tavrinXML::Node& node) {
    for (const tavrinXML::Node* child : node.children) {
        if (child && (!isContentNode(*child) || child->name == kTextPiece)) return false;
    }
    return true;
}

xmlNode* newContentNode(xmlDoc* doc, const tavrinXML::Node& node) {
    const std::string text = xmlSafeText(node.text);
    if (node.name == kTextPiece) return xmlNewDocText(doc, xml(text));
    if (node.name == kCharacterData) return xmlNewCDataBlock(doc, xml(text), static_cast<int>(text.size()));
    if (node.name == kComment) return xmlNewDocComment(doc, xml(commentSafeText(text)));
    if (node.name == kProcessingInstruction) {
        std::string target = "pi";
        for (const auto& [name, value] : node.attributes) {
            if (name == "target") target = value;
        }
        return xmlNewDocPI(doc, xml(target), xml(processingInstructionSafeText(text)));
    }
    return nullptr;
}

bool addNode(xmlDoc* doc, xmlNode* parent, const tavrinXML::Node& node, std::string& error) {
    if (!isElement(node)) {
        if (xmlNode* content = newContentNode(doc, node)) xmlAddChild(parent, content);
        return true;
    }
    if (xmlValidateName(xml(node.name), 0) != 0) {
        error = "Cannot write an element named \"" + node.name + "\".";
        return false;
    }
    if (node.children.empty()) {
        const std::string text = xmlSafeText(node.text);
        xmlNode* leaf = xmlNewTextChild(parent, nullptr, xml(node.name), text.empty() ? nullptr : xml(text));
        for (const auto& [name, value] : node.attributes) xmlNewProp(leaf, xml(name), xml(xmlSafeText(value)));
        return true;
    }
    xmlNode* element = xmlNewChild(parent, nullptr, xml(node.name), nullptr);
    for (const auto& [name, value] : node.attributes) xmlNewProp(element, xml(name), xml(xmlSafeText(value)));
    if (holdsOnlyAsides(node)) {
        // The element's value is its text, which the formatted output would
        // fill with line breaks around the comments; a text piece, even an
        // empty one, keeps the output from laying the element out.
        xmlAddChild(element, xmlNewDocText(doc, xml("")));
    }
    for (const tavrinXML::Node* child : node.children) {
        if (child && !addNode(doc, element, *child, error)) return false;
    }
    return true;
}

// Files get the permissions a new file of the user would get.
mode_t newFileMode() {
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
            break;
        }
    }
    return 0666 & ~mask;
}

// A comment or processing instruction around the root element.
xmlNode* newKeptNode(xmlDoc* doc, const CarriedElement& kept) {
    tavrinXML::Node node(kept.name, kept.text);
    node.attributes = kept.attributes;
    return isElement(node) ? nullptr : newContentNode(doc, node);
}

std::string systemError(int code) { return std::strerror(code); }

// What a node that is neither a regular file nor a folder is, in words.
std::string kindOfNode(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Replaces the file at target with the bytes, through a temporary file in
// the same folder.
bool replaceFile(const std::string& path, const char* data, size_t size, std::string& error) {
    if (path.empty()) {
        error = "No file name was given.";
        return false;
    }
    std::string target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // Saving through a link replaces the file it points to, not the link.
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) {
            error = "The file " + path + " is a link to a file that cannot be reached.";
            return false;
        }
        target = resolved;
    }
    mode_t mode = newFileMode();
    bool replacing = false;
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            error = target + " is a folder.";
            return false;
        }
        // The save would put a regular file in the place of a pipe or a
        // device (the system's /dev/null, say): such a target is left as
        // it is. Nothing opens it here, which could wait on a pipe.
        if (!S_ISREG(info.st_mode)) {
            error = target + " is " + kindOfNode(info.st_mode) + ", not a regular file; a save replaces only regular files.";
            return false;
        }
        if (::access(target.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0) {
            error = "This file is read-only: " + target;
            return false;
        }
        mode = info.st_mode & 07777;
        replacing = true;
    }

    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // What earlier saves of this file left when they were killed before
    // their rename goes first, also to make room.
    removeLeftSaveTemporaryFiles(folder, base);
    const SaveTemporaryFile created = createSaveTemporaryFile(folder, base);
    const int fd = created.fd;
    const std::string& temporary = created.path;
    if (fd < 0) {
        const int code = errno;
        error = code == ENOENT ? "The folder " + folder + " does not exist."
                               : "Cannot write in the folder " + folder + ": " + systemError(code);
        return false;
    }
    // The replaced file keeps its owner where the system lets us.
    if (replacing) (void)::fchown(fd, info.st_uid, info.st_gid);
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0 && ::fchmod(fd, mode) == 0;
    int code = errno;
    // The lock stays on the file from its close to its rename, through a
    // second descriptor of it.
    const int lockHolder = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) ::unlink(temporary.c_str());
    if (lockHolder >= 0) ::close(lockHolder);
    if (!ok) {
        error = "Cannot write " + target + ": " + systemError(code);
        return false;
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

}  // namespace

std::string xmlSafeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        std::uint32_t code = 0;
        const size_t length = decodeUtf8(text, pos, code);
        if (length == 0) {
            appendUtf8(out, 0xFFFD);
            ++pos;
            continue;
        }
        if (isXmlChar(code)) out.append(text, pos, length);
        pos += length;
    }
    return out;
}

bool writeGameListFile(const tavrinXML::Node& root, const std::string& path, std::string& error,
                       const FileFrame* surroundings) {
    error.clear();
    if (xmlValidateName(xml(root.name), 0) != 0) {
        error = "Cannot write a root element named \"" + root.name + "\".";
        return false;
    }
    DocumentPtr doc(xmlNewDoc(xml("1.0")));
    xmlNode* rootElement = xmlNewDocNode(doc.get(), nullptr, xml(root.name), nullptr);
    xmlDocSetRootElement(doc.get(), rootElement);
    for (const auto& [name, value] : root.attributes) xmlNewProp(rootElement, xml(name), xml(xmlSafeText(value)));
    for (const tavrinXML::Node* child : root.children) {
        if (child && !addNode(doc.get(), rootElement, *child, error)) return false;
    }
    if (surroundings) {
        for (const CarriedElement& kept : surroundings->prolog) {
            if (xmlNode* node = newKeptNode(doc.get(), kept)) xmlAddPrevSibling(rootElement, node);
        }
        xmlNode* last = rootElement;
        for (const CarriedElement& kept : surroundings->epilog) {
            if (xmlNode* node = newKeptNode(doc.get(), kept)) last = xmlAddNextSibling(last, node);
        }
    }

    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc.get(), &buffer, &size, "UTF-8", 1);
    if (!buffer || size < 0) {
        if (buffer) xmlFree(buffer);
        error = "Cannot build the document for " + path + ".";
        return false;
    }
    const bool ok = replaceFile(path, reinterpret_cast<const char*>(buffer), static_cast<size_t>(size), error);
    xmlFree(buffer);
    return ok;
}

bool saveGameConfigurationFile(const std::vector<EditorGame*>& games, const std::string& path, std::string& error) {
    const auto root = buildGameListDocument(games);
    return writeGameListFile(*root, path, error, fileFrameOf(games));
}

}  // namespace velkaro::editor
