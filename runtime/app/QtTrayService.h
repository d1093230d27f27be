#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

#include "runtime/app/TrayService.h"

// TrayService on QSystemTrayIcon: a double click restores, the context menu
// holds Restore and Exit; balloons carry the information icon. On X11 the
// coming and going of the tray is told (onAvailabilityChanged).
class QtTrayService : public QObject, public TrayService {
    Q_OBJECT

public:
    explicit QtTrayService(const QIcon& icon, QObject* parent = nullptr);
    ~QtTrayService() override;

    bool isAvailable() const override;
    void show(const QString& tip) override;
    void hide() override;
    void showBalloon(const QString& title, const QString& text, int timeoutMs) override;

    QMenu* menu() const { return menu_.get(); }

private slots:
    void trayWindowChanged();

private:
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* icon_ = nullptr;
    bool available_ = false;
};
