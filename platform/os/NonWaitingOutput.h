// Writes text to an output the process was given (a terminal, a pipe, a
// FIFO, a socket, a file) without ever waiting for whoever reads it: what the
// output does not take at once is left out, and whole lines where it can be:
// once a line has been cut, the rest of it is left out too, and the output
// gets a line end before the next line it takes.
//
// The descriptor's own open file description is left as it is: its flags are
// shared with the shell and every other process that holds it (a terminal
// left non-blocking breaks the shell that started the program). A terminal,
// a pipe or a FIFO gets a description of its own, opened through
// /proc/self/fd non-blocking; a socket is written with MSG_DONTWAIT; a file
// or another device, which has no reader to wait for, is written as it is.
// Where no description of its own can be opened (no /proc, a FIFO whose
// reader has gone), a write goes only as far as poll() promises room.
//
// A pipe whose reader has gone raises SIGPIPE as any write to it does (the
// programs ignore it: the write fails). Not thread-safe: one writer at a
// time.
#pragma once

#include <sys/uio.h>

#include <string_view>

namespace velkaro::os {

class NonWaitingOutput {
public:
    // Writes nothing.
    NonWaitingOutput() = default;
    // `descriptor` stays the caller's and must stay open while this writes.
    explicit NonWaitingOutput(int descriptor);
    ~NonWaitingOutput();
    NonWaitingOutput(NonWaitingOutput&& other) noexcept;
    NonWaitingOutput& operator=(NonWaitingOutput&& other) noexcept;
    NonWaitingOutput(const NonWaitingOutput&) = delete;
    NonWaitingOutput& operator=(const NonWaitingOutput&) = delete;

    // Writes `text` (any piece of a stream, ending inside a line or not), as
    // far as the output takes it now.
    void write(std::string_view text);
    // Writes `line` and a line end, in one write where the output allows.
    void writeLine(std::string_view line);

    // A descriptor that writes to the same output and never waits where the
    // output allows one (a terminal, a pipe or a FIFO); else the given one.
    // Valid while this object lives.
    int descriptor() const;

private:
    enum class Way { None, AsItIs, OwnDescription, Socket, PolledRoom };

    void write(std::string_view text, bool endLine);
    // What the output takes now of `size` bytes in `pieces`.
    size_t take(const iovec* pieces, int count, size_t size);
    void reset();

    Way way_ = Way::None;
    int given_ = -1;
    int own_ = -1;
    // The last byte the output took ends no line.
    bool midLine_ = false;
    // The output is in a line whose rest was left out: it gets a line end
    // before anything else.
    bool cutLine_ = false;
    // Text of the line in progress was left out: so is its rest.
    bool skippingLine_ = false;
};

}  // namespace velkaro::os
