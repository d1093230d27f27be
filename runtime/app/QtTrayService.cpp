#include "runtime/app/QtTrayService.h"

#include <QAction>
#include <QGuiApplication>

#include "gui/ControlIdentity.h"
#include "gui/OutsideWait.h"

namespace {

QAction* menuAction(QMenu& menu, const QString& text, const char* name, int id)
{
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty(kControlIdProperty, id);
    return action;
}

}  // namespace

QtTrayService::QtTrayService(const QIcon& icon, QObject* parent) : QObject(parent), menu_(std::make_unique<QMenu>())
{
    {
        // Qt asks the session bus whether the desktop's tray takes icons
        // over D-Bus (StatusNotifierItem), else the icon is embedded in the
        // tray by X11.
        OutsideWait wait("the session bus");
        icon_ = new QSystemTrayIcon(icon, this);
    }
    setControlIdentity(menu_.get(), "trayMenu", kStaticControlId);
    connect(menuAction(*menu_, QStringLiteral("Restore"), "trayRestore", 32784), &QAction::triggered, this, [this]() {
        if (onRestore)
            onRestore();
    });
    connect(menuAction(*menu_, QStringLiteral("Exit"), "trayExit", 32785), &QAction::triggered, this, [this]() {
        if (onExit)
            onExit();
    });
    icon_->setContextMenu(menu_.get());
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick && onRestore)
            onRestore();
    });
    // On X11 the platform tells when the tray's window comes or goes; the
    // icon itself follows the same signal to embed itself anew. The change
    // is taken from the event loop, once the platform has settled it. (The
    // platform's interface object is a QObject, its only base.)
    available_ = isAvailable();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        connect(reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface()),
                SIGNAL(systemTrayWindowChanged(QScreen*)), this, SLOT(trayWindowChanged()), Qt::QueuedConnection);
    }
}

void QtTrayService::trayWindowChanged()
{
    const bool available = isAvailable();
    if (available == available_)
        return;
    available_ = available;
    if (onAvailabilityChanged)
        onAvailabilityChanged(available);
}

QtTrayService::~QtTrayService()
{
    icon_->hide();
}

bool QtTrayService::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayService::show(const QString& tip)
{
    icon_->setToolTip(tip.left(kTrayTipLength));
    icon_->show();
}

void QtTrayService::hide()
{
    icon_->hide();
}

void QtTrayService::showBalloon(const QString& title, const QString& text, int timeoutMs)
{
    icon_->showMessage(title, text.left(kTrayBalloonLength), QSystemTrayIcon::Information, timeoutMs);
}
