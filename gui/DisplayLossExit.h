// When the X server goes away (a logout), the program ends in order from
// the user-interface thread: the given close (Velkaro's stops the tick, then
// saves the settings), one line on standard error, exit status 1. No thread
// ends the process on its own while the others run.
//
// Three ways lead here: one of the program's own X connections (Velkaro's
// output, on the tick thread; the foreground watcher's; the editor's look at
// the window in front) reports the loss, which reaches the user-interface
// thread through a pipe; Xlib finds Qt's display broken in a call Qt makes
// (a window's title, say), where it would call exit(1); or Qt finds its own
// connection broken, says so and calls exit(1) on the user-interface thread.
// Qt's words and Xlib's are kept out (the one line says it); the close runs
// when Qt says it, or else when the process exits while this object is armed
// (from construction to destruction). Other messages of Qt's pass as before.
//
// Made right after the application, so that a loss at any point of the
// start-up ends the same way; the close grows with what the start-up has
// made (setCloseInOrder). One instance per process.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;
struct _XDisplay;

class DisplayLossExit : public QObject {
    Q_OBJECT

public:
    // The line is "PROGRAM: the connection to the display was lost; closing."
    explicit DisplayLossExit(const char* programName, QObject* parent = nullptr);
    // Disarms: an exit after this is none of its business.
    ~DisplayLossExit() override;

    // What the close after a loss runs from now on (before any, or null:
    // nothing).
    void setCloseInOrder(std::function<void()> closeInOrder);

    // Runs the close once, says so, and ends the process with status 1.
    [[noreturn]] void end();

private:
    static void onConnectionLost();
    static void onQtDisplayBroken(_XDisplay* display, void* unused);
    static void onProcessExit();
    static void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::function<void()> closeInOrder_;
    QSocketNotifier* notifier_ = nullptr;
    bool ending_ = false;
};
