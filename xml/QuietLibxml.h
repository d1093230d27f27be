// Silences libxml2's own messages on this thread for as long as it lives:
// the readers and writers report failures in their own words, and libxml2
// would otherwise print its file access errors (which bypass the parser's
// options) on standard error before them.
#pragma once

#include <libxml/xmlerror.h>

namespace tavrinXML {

class QuietLibxml {
public:
    QuietLibxml() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
        xmlSetGenericErrorFunc(nullptr, ignoreMessage);
    }
    ~QuietLibxml() { xmlSetGenericErrorFunc(context_, handler_); }
    QuietLibxml(const QuietLibxml&) = delete;
    QuietLibxml& operator=(const QuietLibxml&) = delete;

private:
    static void ignoreMessage(void*, const char*, ...) {}

    xmlGenericErrorFunc handler_;
    void* context_;
};

}  // namespace tavrinXML
