// The desktop's tray for the tests of the real program on a desktop.
#pragma once

#include <QProcess>
#include <QString>
#include <chrono>

#include "tests/support/DesktopWatch.h"

// The desktop's tray: trayer, a panel with a notification area, at the top
// right of the screen. It ends with the test, or before when told to.
class TrayProgram {
public:
    explicit TrayProgram(DesktopWatch& watch)
    {
        process_.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                                                  QStringLiteral("right"), QStringLiteral("--widthtype"),
                                                  QStringLiteral("request"), QStringLiteral("--height"),
                                                  QStringLiteral("24")});
        ready_ = process_.waitForStarted(10000) && watch.waitForTray(std::chrono::seconds(20));
    }
    ~TrayProgram() { end(); }

    // trayer is installed by scripts/install-deps.sh.
    bool ready() const { return ready_; }
    void end()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

private:
    QProcess process_;
    bool ready_ = false;
};
