// A written XHTML page read back for tests: whether it is well-formed XML,
// and XPath queries over it (the prefix "h" names the XHTML namespace).
#pragma once

#include <string>
#include <vector>

struct _xmlDoc;

namespace velkarotest {

class XhtmlPage {
public:
    // Reads the file without touching the network or loading its DTD.
    explicit XhtmlPage(const std::string& path);
    ~XhtmlPage();
    XhtmlPage(const XhtmlPage&) = delete;
    XhtmlPage& operator=(const XhtmlPage&) = delete;

    // The file as written.
    const std::string& text() const { return _text; }
    // The file is well-formed XML (undeclared entities are only warnings in
    // a document whose DTD was not read).
    bool wellFormed() const { return _well_formed; }
    // libxml2's messages of the read.
    const std::string& problems() const { return _problems; }

    // The text content of each node the expression selects, in document order.
    std::vector<std::string> texts(const std::string& xpath) const;
    // The number of nodes the expression selects.
    int count(const std::string& xpath) const;

private:
    std::string _text;
    std::string _problems;
    bool _well_formed = false;
    _xmlDoc* _doc = nullptr;
};

}  // namespace velkarotest
