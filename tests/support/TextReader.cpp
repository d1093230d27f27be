/*
 * Starts one of three client programs with posix_spawnp and follows what it reads. Each instance
 * gets a title unique to it. focus() finds the client's window by that title, gives it the
 * keyboard focus and marks it active, then types Return until readsKeys() sees one arrive. It also
 * keeps the display and window that written() needs to read Chromium's title, so focus() must run
 * before that works. written() reads the output file, or for Chromium the window title; text()
 * drops the leading Returns, and the wait methods poll text() or the child process.
 */
#include "tests/support/TextReader.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/os/X11WindowProperties.h"
#include "tests/support/Eventually.h"

extern char** environ;

namespace {

std::string uniqueTitle()
{
    static std::atomic<int> count{0};
    // The process id plus a counter keep titles distinct between readers in one test program and
    // between test programs sharing a display.
    return "velkaro-xterm-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

}  // namespace

// The Qt field's program, beside the running test program.
std::string qtTextField()
{
    // /proc/self/exe names the running test binary, so the Qt program is found next to it wherever
    // the tests were built.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qt_text_field").string();
}

// A page whose text area has the focus and whose title is `title`, a colon
// and the area's text, percent-encoded (a title in ASCII reads the same in
// every property that holds it).
std::string chromiumPage(const std::string& title)
{
    // The title reads "title:" even before any input, which lets findWindow match Chromium's
    // window by that prefix.
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
           ":</title></head><body><textarea id=\"t\" autofocus rows=\"10\" cols=\"60\"></textarea><script>"
           "const t=document.getElementById('t');"
           "t.addEventListener('input',()=>{document.title='" + title + ":'+encodeURIComponent(t.value);});"
           "window.addEventListener('load',()=>t.focus());</script></body></html>";
}

// Chromium on the display, with a profile of its own that asks for nothing
// and reaches for no network, showing the page alone.
std::vector<std::string> chromiumArguments(const std::string& folder, const std::string& page)
{
    // The profile lives in the reader's temporary folder, so it is removed with it.
    return {"chromium", "--no-sandbox", "--user-data-dir=" + folder + "/profile", "--no-first-run",
            "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--disable-gpu", "--disable-crash-reporter", "--disable-breakpad",
            "--password-store=basic", "--app=file://" + page};
}

std::string percentDecoded(const std::string& text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' without two characters after it is copied as is. Example: "a%20b" decodes to "a
        // b".
        if (text[i] == '%' && i + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

TextReader::TextReader(Reads reads, Client client)
    : reads_(client == Client::Xterm ? reads : Reads::EachCharacter), client_(client),
      output_(folder_.path() + "/typed"), title_(uniqueTitle())
{
    // The shell gets the file as its first argument; in a line's place, an
    // empty line marks that a Return was read.
    const std::string script =
        reads_ == Reads::Line
            ? "while IFS= read -r line && [ -z \"$line\" ]; do : > \"$1.ready\"; done; printf %s \"$line\" > \"$1\""
            : "stty -icanon min 1 -echo; exec cat > \"$1\"";
    // The "sh" after the script becomes $0, so output_ is the script's $1.
    std::vector<std::string> arguments = {"xterm", "-u8", "-fa", "Monospace", "-title", title_,
                                          "-e",    "sh",  "-c",  script,      "sh",     output_};
    if (client == Client::QtField) {
        // The Qt field's whole argument list is its title and the file to write.
        arguments = {qtTextField(), title_, output_};
    } else if (client == Client::Chromium) {
        const std::string page = folder_.path() + "/page.html";
        std::ofstream(page) << chromiumPage(title_);
        arguments = chromiumArguments(folder_.path(), page);
    }
    std::vector<char*> argv;
    // argv points into `arguments`, which must stay alive until the spawn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The characters reach the shell as UTF-8; Qt draws on the X display.
    std::vector<std::string> variables = {"LC_ALL=C.UTF-8", "QT_QPA_PLATFORM=xcb"};
    // The two variables set above are dropped from the inherited environment so their forced
    // values are the only ones.
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "LC_ALL=", 7) != 0 && std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0)
            variables.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // Chromium talks much and starts helpers that could outlive it holding
    // the test's output open: it gets none.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (client == Client::Chromium) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // posix_spawnp looks argv[0] up on PATH. On failure pid_ stays -1, so focus() and waitForEnd()
    // return false and the destructor signals nothing.
    if (posix_spawnp(&pid_, argv.front(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

TextReader::~TextReader()
{
    if (pid_ > 0) {
        // The wait reaps the client before folder_, a member, is destroyed after this body, so the
        // client has ended before its files are removed.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

// A window that goes between the look at the tree and the look at its name
// (a helper window of Chromium's) is passed over.
int ignoreError(Display*, XErrorEvent*)
{
    // Returning 0 makes Xlib ignore the error, so the window is simply passed over.
    return 0;
}

Window TextReader::findWindow(Display* display) const
{
    // Syncing first sends errors from earlier requests to the previous handler. The sync before
    // the handler is restored makes this lookup's errors reach ignoreError.
    XSync(display, False);
    const XErrorHandler previous = XSetErrorHandler(ignoreError);
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    // A failed query leaves no children to look at, so None is returned.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        count = 0;
    // Only the root's direct children are searched; with no window manager, the clients' top-level
    // windows sit there.
    for (unsigned int i = 0; i < count && found == None; ++i) {
        const std::string name = velkaro::os::readTextProperty(display, children[i], XA_WM_NAME, AnyPropertyType);
        // Chromium's title goes on with the text.
        if (client_ == Client::Chromium ? name.rfind(title_ + ":", 0) == 0 : name == title_)
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

bool TextReader::focus(Display* display, std::chrono::milliseconds timeout)
{
    if (pid_ <= 0)
        return false;
    Window window = None;
    const bool shown = velkarotest::eventually(
        [&] {
            // Tried again until the window is found and mapped visibly.
            window = findWindow(display);
            XWindowAttributes attributes;
            return window != None && XGetWindowAttributes(display, window, &attributes) != 0 &&
                   attributes.map_state == IsViewable;
        },
        timeout);
    if (!shown)
        return false;
    display_ = display;
    window_ = window;
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    unsigned long active = window;
    // Sets _NET_ACTIVE_WINDOW on the root by hand, as a window manager would.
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
    // Each attempt types one Return and waits up to 500 ms for it to be read; attempts repeat
    // until `timeout`. The line script skips those empty lines, and text() drops their newlines.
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
    // In Line mode the script touches the .ready file for each empty line it reads.
    if (reads_ == Reads::Line)
        return std::filesystem::exists(output_ + ".ready");
    // In EachCharacter mode any output, even a Return's newline, shows that keys are read.
    return !written().empty();
}

std::string TextReader::written() const
{
    if (client_ != Client::Chromium)
        return velkarotest::readFile(output_);
    // Before focus() has set display_, Chromium's text is empty.
    const std::string title = display_ != nullptr
                                  ? velkaro::os::readTextProperty(display_, window_, XA_WM_NAME, AnyPropertyType)
                                  : std::string();
    // Skips the title and its colon. Example: "velkaro-xterm-42-1:a%20b" gives "a b", and a bare
    // "velkaro-xterm-42-1:" gives empty.
    return title.size() > title_.size() ? percentDecoded(title.substr(title_.size() + 1)) : std::string();
}

std::string TextReader::text() const
{
    const std::string text = written();
    // When the text is only newlines, find_first_not_of returns npos; taking the minimum with
    // size() makes the result empty.
    return text.substr(std::min(text.find_first_not_of('\n'), text.size()));
}

bool TextReader::waitForText(const std::string& expected, std::chrono::milliseconds timeout)
{
    return velkarotest::eventually([&] { return text() == expected; }, timeout);
}

void TextReader::waitUntilSettled()
{
    std::string settled = text();
    // `still` counts unchanged samples in a row, so 50 samples at 20 ms mean one quiet second. Any
    // change starts the count again, and there is no upper bound on the wait.
    for (int still = 0; still < 50;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string now = text();
        still = now == settled ? still + 1 : 0;
        settled = now;
    }
}

bool TextReader::waitForEnd(std::chrono::milliseconds timeout)
{
    if (pid_ <= 0)
        return false;
    // With WNOHANG, waitpid returns the pid only once the client has exited, and it reaps it then;
    // clearing pid_ keeps the destructor from signalling it.
    const bool ended = velkarotest::eventually([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, timeout);
    if (ended)
        pid_ = -1;
    return ended;
}
