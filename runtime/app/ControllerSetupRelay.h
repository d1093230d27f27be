// Carries the controller manager's setup steps from the tick to the
// user-interface thread. The manager calls a plain function inside its
// per-frame update, on the tick; that function reads the step's picture name,
// the menu state and the step text there and posts them as the signal
// setupStep, which arrives on the thread of the relay (the user-interface
// thread). One relay is installed at a time.
#pragma once

#include <QObject>
#include <QString>

class ControllerSetupRelay : public QObject {
    Q_OBJECT

public:
    // Registers the relay's callback with the controller manager.
    explicit ControllerSetupRelay(QObject* parent = nullptr);
    // Unregisters it.
    ~ControllerSetupRelay() override;

    // The manager's setup callback.
    static void onControllerSetupStep(int step);

signals:
    void setupStep(const QString& pictureName, bool menuVisible, const QString& stepText);
};
