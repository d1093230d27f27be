#include "gui/SessionBusCheck.h"

#include <dbus/dbus.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "gui/OutsideWait.h"

namespace {

// The session bus's address as libdbus finds it: the environment's, else the
// user's bus in the runtime folder. Empty when libdbus would look for one
// through the X display (autolaunch), which is left to it.
std::string sessionBusAddress()
{
    const char* given = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (given != nullptr && *given != '\0')
        return given;
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeFolder == nullptr || *runtimeFolder == '\0')
        return {};
    const std::string socket = std::string(runtimeFolder) + "/bus";
    struct stat info;
    if (stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != getuid())
        return {};
    char* escaped = dbus_address_escape_value(socket.c_str());
    if (escaped == nullptr)
        return {};
    std::string address = std::string("unix:path=") + escaped;
    dbus_free(escaped);
    return address;
}

// Shared by the thread that asks and the one that waits for it, which may
// give up first and leave it behind.
struct Question {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // The bus took the connection and let the limit pass without an answer.
    bool silent = false;
};

// Connects and greets the bus as every client does first. A bus that cannot
// be reached fails at once, for Qt as here: only silence counts.
void ask(const std::string& address, const std::shared_ptr<Question>& question)
{
    DBusError error;
    dbus_error_init(&error);
    bool silent = false;
    if (DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error)) {
        dbus_connection_set_exit_on_disconnect(connection, FALSE);
        if (DBusMessage* hello =
                dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello")) {
            // libdbus keeps this limit only once the bus has let the
            // connection in; before that the waiting side gives up instead.
            const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(kSessionBusAnswerLimit);
            DBusMessage* reply =
                dbus_connection_send_with_reply_and_block(connection, hello, static_cast<int>(limit.count()), &error);
            if (reply != nullptr)
                dbus_message_unref(reply);
            else
                silent = dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY) ||
                         dbus_error_has_name(&error, DBUS_ERROR_TIMEOUT);
            dbus_message_unref(hello);
        }
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
    dbus_error_free(&error);
    const std::lock_guard<std::mutex> lock(question->mutex);
    question->done = true;
    question->silent = silent;
    question->finished.notify_all();
}

}  // namespace

void turnOffSilentSessionBus(const char* programName, const char* withoutIt)
{
    const std::string address = sessionBusAddress();
    if (address.empty())
        return;
    auto question = std::make_shared<Question>();
    bool silent = true;
    {
        OutsideWait wait("the session bus");
        std::thread(ask, address, question).detach();
        std::unique_lock<std::mutex> lock(question->mutex);
        if (question->finished.wait_for(lock, kSessionBusAnswerLimit, [&question]() { return question->done; }))
            silent = question->silent;
    }
    if (!silent)
        return;
    std::fprintf(stderr, "%s: the session bus did not answer within %lld s; %s.\n", programName,
                 static_cast<long long>(kSessionBusAnswerLimit.count()), withoutIt);
    // Not a transport libdbus or GLib knows: every connection to the session
    // bus fails at once, also in the programs started from here.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
