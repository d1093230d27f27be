#pragma once

#include <QStringList>

#include "runtime/app/TrayService.h"

// TrayService for tests: records the icon's state and every balloon; tests
// play the user's choices through onRestore and onExit.
class FakeTrayService : public TrayService {
public:
    explicit FakeTrayService(bool available = true) : available_(available) {}

    bool isAvailable() const override { return available_; }
    void show(const QString& tip) override
    {
        shown = true;
        this->tip = tip.left(kTrayTipLength);
    }
    void hide() override { shown = false; }
    void showBalloon(const QString& title, const QString& text, int timeoutMs) override
    {
        balloons.append(title + ": " + text.left(kTrayBalloonLength));
        lastTimeoutMs = timeoutMs;
    }

    bool shown = false;
    QString tip;
    QStringList balloons;  // "TITLE: TEXT"
    int lastTimeoutMs = 0;

private:
    bool available_;
};
