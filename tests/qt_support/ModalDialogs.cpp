#include <gtest/gtest.h>

#include "tests/qt_support/ModalDialogs.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace qttest {
namespace {

struct Pending {
    std::deque<std::function<void(QWidget*)>> actions;
    QPointer<QWidget> lastHandled;
    QTimer* timer = nullptr;
};

Pending& pending() {
    static Pending state;
    return state;
}

// Checks on every turn of the event loop whether a new modal window is up.
void poll() {
    Pending& state = pending();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == state.lastHandled || state.actions.empty()) return;
    state.lastHandled = modal;
    auto action = std::move(state.actions.front());
    state.actions.pop_front();
    if (state.actions.empty()) state.timer->stop();
    action(modal);
}

}  // namespace

void onNextModal(std::function<void(QWidget*)> action) {
    Pending& state = pending();
    if (!state.timer) {
        state.timer = new QTimer(qApp);
        state.timer->setInterval(0);
        QObject::connect(state.timer, &QTimer::timeout, &poll);
    }
    // A window handled earlier may have closed; the next one is new.
    if (state.actions.empty()) state.lastHandled = QApplication::activeModalWidget();
    state.actions.push_back(std::move(action));
    state.timer->start();
}

int dropPendingModalActions() {
    Pending& state = pending();
    const int dropped = static_cast<int>(state.actions.size());
    state.actions.clear();
    if (state.timer) state.timer->stop();
    return dropped;
}

}  // namespace qttest
