/*
 * Registers a static callback with the controller manager and keeps a global pointer to the newest
 * relay, so the callback, which has no object, can find it. The callback gathers the step's
 * picture name, menu state and text and queues the signal to the relay's thread. The destructor
 * unregisters the callback and clears the pointer only if it still names this relay.
 */
#include "runtime/app/ControllerSetupRelay.h"

#include <QMetaObject>
#include <atomic>

#include "platform/tavrin_utils/controller_manager.h"

namespace {

std::atomic<ControllerSetupRelay*> g_relay{nullptr};

}  // namespace

ControllerSetupRelay::ControllerSetupRelay(QObject* parent) : QObject(parent)
{
    g_relay.store(this);
    tavrinUtils::controller_manager* manager = tavrinUtils::controller_manager::getInstance();
    manager->setGameType(1);
    manager->registerSetupCallback(&ControllerSetupRelay::onControllerSetupStep);
}

ControllerSetupRelay::~ControllerSetupRelay()
{
    tavrinUtils::controller_manager::getInstance()->registerSetupCallback(nullptr);
    ControllerSetupRelay* self = this;
    g_relay.compare_exchange_strong(self, nullptr);
}

void ControllerSetupRelay::onControllerSetupStep(int)
{
    ControllerSetupRelay* relay = g_relay.load();
    if (relay == nullptr)
        return;
    const tavrinUtils::controller_manager* manager = tavrinUtils::controller_manager::getInstance();
    // Read here, on the calling thread, and copied into the queued call, which never touches the
    // manager itself.
    const QString picture = QString::fromStdString(manager->getTextureFileName());
    const bool menuVisible = manager->isMenuVisible();
    const QString text = QString::fromStdString(manager->getStepString());
    // Queued: the receivers run on the relay's thread, never on the tick.
    QMetaObject::invokeMethod(
        relay, [relay, picture, menuVisible, text]() { emit relay->setupStep(picture, menuVisible, text); },
        Qt::QueuedConnection);
}
