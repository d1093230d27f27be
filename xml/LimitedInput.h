// The parser's file input, within the reader's limits as the file is read:
// - every piece of the file the parser asks for is counted by an
//   AttributeCounter before the parser gets it, and once a start tag holds
//   more attributes than the limit the input ends there, so the parser never
//   builds such a tag; so too once the declarations of the internal subset
//   list more names than the name limit. The pieces are counted as the parser decodes them (a
//   file in UTF-16, UCS-4 or another encoding with libxml2's decoder for it);
//   the first piece, from which the parser learns the encoding, is counted
//   when the parser asks for the next one;
// - the input ends once the file holds more bytes than the byte limit,
//   however large it was when it was opened (another program may extend it,
//   a pipe has no size).
#pragma once

#include "xml/AttributeCounter.h"

#include <libxml/encoding.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#include <cstddef>
#include <string>

namespace tavrinXML {

class LimitedInput {
public:
    LimitedInput(unsigned attributeLimit, unsigned nameLimit, std::size_t byteLimit)
        : counter_(attributeLimit, nameLimit), byteLimit_(byteLimit) {}
    ~LimitedInput();
    LimitedInput(const LimitedInput&) = delete;
    LimitedInput& operator=(const LimitedInput&) = delete;

    // Takes over the reading of the parser's input buffer, which must be
    // freed before this object is or left with its own callbacks again by
    // this object's end.
    void attach(xmlParserInputBuffer& buffer);

    // Counts what the parser read and was not counted yet: the first piece,
    // when the parser asked for nothing after it.
    void finish();

    // The line of the first start tag beyond the limit; 0 while there is none.
    int lineOfTagBeyondLimit() const { return counter_.lineOfTagBeyondLimit(); }

    // The line of the declaration that lists the first name beyond the
    // limit; 0 while there is none.
    int lineOfNamesBeyondLimit() const { return counter_.lineOfNamesBeyondLimit(); }

    // The file held more bytes than the byte limit: the input ended there.
    bool beyondByteLimit() const { return beyondByteLimit_; }

    // The input ended before the end of the file, at one of the limits.
    bool endedEarly() const { return beyondByteLimit_ || lineOfTagBeyondLimit() != 0 || lineOfNamesBeyondLimit() != 0; }

private:
    static int read(void* self, char* bytes, int length);
    static int close(void* self);
    void countFirstPiece();
    void count(const char* bytes, std::size_t size);
    // libxml2's decoder for the encoding the parser reads in now, with a state
    // of its own; null when the parser reads UTF-8 (or when libxml2 knows no
    // decoder by the parser's name for it).
    xmlCharEncodingHandler* decoderForTheParsersEncoding();
    void dropDecoder();

    AttributeCounter counter_;
    std::size_t byteLimit_;
    std::size_t bytesRead_ = 0;
    bool beyondByteLimit_ = false;
    xmlParserInputBuffer* buffer_ = nullptr;  // null once the parser has closed it
    void* fileContext_ = nullptr;
    xmlInputReadCallback readFile_ = nullptr;
    xmlInputCloseCallback closeFile_ = nullptr;
    bool firstPieceRead_ = false;
    std::string firstPiece_;  // held until the parser has chosen the encoding
    std::string decoderName_;
    xmlCharEncodingHandler* decoder_ = nullptr;
    xmlBuffer* undecoded_ = nullptr;  // the end of a piece that holds part of a character
    xmlBuffer* decoded_ = nullptr;
};

}  // namespace tavrinXML
