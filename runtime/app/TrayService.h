// The program's icon in the desktop's notification area, with its balloon
// and its menu (Restore, Exit). Backends: QSystemTrayIcon (QtTrayService.h)
// and a fake for tests.
#pragma once

#include <QString>
#include <functional>

class TrayService {
public:
    virtual ~TrayService() = default;

    // The desktop has a notification area: minimising may hide the window.
    virtual bool isAvailable() const = 0;
    // Adds the icon with its tip (cut to 127 characters).
    virtual void show(const QString& tip) = 0;
    virtual void hide() = 0;
    // A balloon over the icon (text cut to 255 characters).
    virtual void showBalloon(const QString& title, const QString& text, int timeoutMs) = 0;

    // The user's choices: a double click on the icon or Restore in its menu,
    // and Exit in its menu.
    std::function<void()> onRestore;
    std::function<void()> onExit;
    // The notification area came or went (the tray program started or
    // ended), as far as the desktop tells: true when there is one now.
    std::function<void(bool available)> onAvailabilityChanged;
};

// The texts' limits.
inline constexpr int kTrayTipLength = 127;
inline constexpr int kTrayBalloonLength = 255;
