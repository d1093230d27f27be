#include "xml/LimitedInput.h"

#include <utility>

namespace tavrinXML {

LimitedInput::~LimitedInput() {
    if (buffer_) {
        // The parser still holds the buffer: it reads and closes the file
        // itself from here on.
        if (buffer_->readcallback == read) buffer_->readcallback = readFile_;
        buffer_->closecallback = closeFile_;
        buffer_->context = fileContext_;
    }
    dropDecoder();
    if (undecoded_) xmlBufferFree(undecoded_);
    if (decoded_) xmlBufferFree(decoded_);
}

void LimitedInput::attach(xmlParserInputBuffer& buffer) {
    if (!buffer.readcallback) return;
    buffer_ = &buffer;
    fileContext_ = buffer.context;
    readFile_ = buffer.readcallback;
    closeFile_ = buffer.closecallback;
    buffer.context = this;
    buffer.readcallback = read;
    buffer.closecallback = close;
}

void LimitedInput::finish() { countFirstPiece(); }

int LimitedInput::read(void* self, char* bytes, int length) {
    auto& input = *static_cast<LimitedInput*>(self);
    input.countFirstPiece();
    if (input.endedEarly()) return -1;
    const int got = input.readFile_(input.fileContext_, bytes, length);
    if (got <= 0) return got;
    input.bytesRead_ += static_cast<std::size_t>(got);
    if (input.bytesRead_ > input.byteLimit_) {
        input.beyondByteLimit_ = true;
        return -1;
    }
    if (!input.firstPieceRead_) {
        input.firstPieceRead_ = true;
        input.firstPiece_.assign(bytes, static_cast<std::size_t>(got));
        return got;
    }
    input.count(bytes, static_cast<std::size_t>(got));
    // The parser does not get the piece that holds the tag or the names.
    return input.endedEarly() ? -1 : got;
}

int LimitedInput::close(void* self) {
    auto& input = *static_cast<LimitedInput*>(self);
    input.buffer_ = nullptr;
    return input.closeFile_ ? input.closeFile_(input.fileContext_) : 0;
}

void LimitedInput::countFirstPiece() {
    if (firstPiece_.empty()) return;
    const std::string piece = std::exchange(firstPiece_, std::string());
    count(piece.data(), piece.size());
}

void LimitedInput::count(const char* bytes, std::size_t size) {
    xmlCharEncodingHandler* decoder = decoderForTheParsersEncoding();
    if (!decoder) {
        counter_.read({bytes, size});
        return;
    }
    xmlBufferAdd(undecoded_, reinterpret_cast<const xmlChar*>(bytes), static_cast<int>(size));
    while (xmlBufferLength(undecoded_) > 0 && !endedEarly()) {
        const int left = xmlBufferLength(undecoded_);
        const int result = xmlCharEncInFunc(decoder, decoded_, undecoded_);
        counter_.read({reinterpret_cast<const char*>(xmlBufferContent(decoded_)),
                       static_cast<std::size_t>(xmlBufferLength(decoded_))});
        xmlBufferEmpty(decoded_);
        if (xmlBufferLength(undecoded_) == left) {
            // A character that the next piece completes waits for it; a
            // byte that begins no character is passed over (the parser
            // stops there itself).
            if (result != -2) break;
            xmlBufferShrink(undecoded_, 1);
        }
    }
}

xmlCharEncodingHandler* LimitedInput::decoderForTheParsersEncoding() {
    // Once the parser has closed its input, the pieces left are in the
    // encoding it read last.
    if (!buffer_) return decoder_;
    const xmlCharEncodingHandler* encoder = buffer_->encoder;
    if (!encoder || !encoder->name) {
        dropDecoder();
        return nullptr;
    }
    if (decoderName_ == encoder->name) return decoder_;
    dropDecoder();
    decoderName_ = encoder->name;
    // A handler of its own: libxml2 makes a new one for each stateful
    // decoder it finds by name, and shares the stateless built-in ones.
    decoder_ = xmlFindCharEncodingHandler(encoder->name);
    if (decoder_ && !undecoded_) {
        undecoded_ = xmlBufferCreate();
        decoded_ = xmlBufferCreate();
    }
    return decoder_;
}

void LimitedInput::dropDecoder() {
    if (decoder_) xmlCharEncCloseFunc(decoder_);
    decoder_ = nullptr;
    decoderName_.clear();
    if (undecoded_) xmlBufferEmpty(undecoded_);
}

}  // namespace tavrinXML
