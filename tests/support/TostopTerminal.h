// A session of its own on a new pseudo-terminal that stops background
// writers, as a shell's terminal after `stty tostop`: the tests of what a
// background job does when it writes there. The session's leader runs in a
// forked child with the terminal as its controlling terminal, and says what
// it saw on a pipe.
#pragma once

#include <functional>
#include <string>

class TostopTerminal {
public:
    TostopTerminal();
    ~TostopTerminal();
    TostopTerminal(const TostopTerminal&) = delete;
    TostopTerminal& operator=(const TostopTerminal&) = delete;

    bool ok() const { return terminal_ >= 0; }
    // Runs leader(tty, report) as the session's leader (it ends the child
    // itself, with _exit, within 10 s), waits for it to end, and returns
    // what it wrote to `report`.
    std::string runSession(const std::function<void(int tty, int report)>& leader);
    // What has been written to the terminal so far, without waiting.
    std::string written();

    // How a child that waitpid reported ended: "exited N", "stopped by TTOU",
    // "ended by KILL".
    static std::string statusText(int status);

private:
    int terminal_ = -1;
    std::string name_;
};
