// Compiled into the test programs that send the programs they start the
// signals a terminal sends (SIGHUP, SIGINT, SIGQUIT): those programs keep a
// signal ignored at their start, as nohup and a shell's background jobs
// expect, so a test run that was itself started with these signals ignored
// (as a background job of a script, or under nohup) would hand that on and
// its programs would not close at them. The test program takes the default
// action back before anything starts; its programs inherit that.
#include <signal.h>

namespace {

const bool kDefaultSignals = [] {
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    for (const int number : {SIGHUP, SIGINT, SIGQUIT})
        sigaction(number, &defaultAction, nullptr);
    return true;
}();

}  // namespace
