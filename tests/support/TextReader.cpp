#include "tests/support/TextReader.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tests/support/Eventually.h"

extern char** environ;

namespace {

std::string uniqueTitle()
{
    static std::atomic<int> count{0};
    return "velkaro-xterm-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

}  // namespace

// The Qt field's program, beside the running test program.
std::string qtTextField()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qt_text_field").string();
}

TextReader::TextReader(Reads reads, Client client)
    : reads_(client == Client::QtField ? Reads::EachCharacter : reads), output_(folder_.path() + "/typed"),
      title_(uniqueTitle())
{
    // The shell gets the file as its first argument; in a line's place, an
    // empty line marks that a Return was read.
    const std::string script =
        reads_ == Reads::Line
            ? "while IFS= read -r line && [ -z \"$line\" ]; do : > \"$1.ready\"; done; printf %s \"$line\" > \"$1\""
            : "stty -icanon min 1 -echo; exec cat > \"$1\"";
    std::vector<std::string> arguments =
        client == Client::QtField ? std::vector<std::string>{qtTextField(), title_, output_}
                                  : std::vector<std::string>{"xterm", "-u8", "-fa", "Monospace", "-title", title_,
                                                             "-e",    "sh",  "-c",  script,      "sh",     output_};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The characters reach the shell as UTF-8; Qt draws on the X display.
    std::vector<std::string> variables = {"LC_ALL=C.UTF-8", "QT_QPA_PLATFORM=xcb"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "LC_ALL=", 7) != 0 && std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0)
            variables.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    if (posix_spawnp(&pid_, argv.front(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
}

TextReader::~TextReader()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

Window TextReader::findWindow(Display* display) const
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (title_ == name)
                found = children[i];
            XFree(name);
        }
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

bool TextReader::focus(Display* display, std::chrono::milliseconds timeout)
{
    if (pid_ <= 0)
        return false;
    Window window = None;
    const bool shown = velkarotest::eventually(
        [&] {
            window = findWindow(display);
            XWindowAttributes attributes;
            return window != None && XGetWindowAttributes(display, window, &attributes) != 0 &&
                   attributes.map_state == IsViewable;
        },
        timeout);
    if (!shown)
        return false;
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    unsigned long active = window;
    XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<unsigned char*>(&active), 1);
    XSync(display, False);
    const bool focused = velkarotest::eventually(
        [&] {
            Window focus = None;
            int revertTo = 0;
            XGetInputFocus(display, &focus, &revertTo);
            return focus == window;
        },
        timeout);
    const KeyCode returnKey = XKeysymToKeycode(display, XK_Return);
    return focused && velkarotest::eventually(
                          [&] {
                              XTestFakeKeyEvent(display, returnKey, True, CurrentTime);
                              XTestFakeKeyEvent(display, returnKey, False, CurrentTime);
                              XSync(display, False);
                              return velkarotest::eventually([&] { return readsKeys(); },
                                                             std::chrono::milliseconds(500));
                          },
                          timeout);
}

bool TextReader::readsKeys() const
{
    if (reads_ == Reads::Line)
        return std::filesystem::exists(output_ + ".ready");
    return !velkarotest::readFile(output_).empty();
}

std::string TextReader::text() const
{
    const std::string text = velkarotest::readFile(output_);
    return text.substr(std::min(text.find_first_not_of('\n'), text.size()));
}

bool TextReader::waitForText(const std::string& expected, std::chrono::milliseconds timeout)
{
    return velkarotest::eventually([&] { return text() == expected; }, timeout);
}

bool TextReader::waitForEnd(std::chrono::milliseconds timeout)
{
    if (pid_ <= 0)
        return false;
    const bool ended = velkarotest::eventually([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, timeout);
    if (ended)
        pid_ = -1;
    return ended;
}
