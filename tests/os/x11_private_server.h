// An X server (Xvfb) of one test's own, started with the arguments given (a
// server without an extension, say) and ended with the test. It picks a free
// display number itself.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class X11PrivateServer {
public:
    explicit X11PrivateServer(const std::vector<std::string>& arguments);
    ~X11PrivateServer();
    X11PrivateServer(const X11PrivateServer&) = delete;
    X11PrivateServer& operator=(const X11PrivateServer&) = delete;

    // ":N" once it accepts clients; empty when it did not start.
    const std::string& name() const { return name_; }

private:
    // One start; sets name_ when the server accepts clients, else ends it.
    void start(const std::vector<std::string>& arguments);

    pid_t pid_ = 0;
    std::string name_;
};
