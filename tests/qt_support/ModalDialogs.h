// Driving modal dialogs from a test: the action runs on the next modal
// window that opens (found through QApplication::activeModalWidget once its
// event loop runs), so the code under test can call exec() as it would for a
// user.
#pragma once

#include <QWidget>
#include <functional>

namespace qttest {

// Runs the action once on the next modal window that opens. Call it before
// the code that opens the window. Actions queue up: the second runs on the
// modal window that opens after the first action ran.
void onNextModal(std::function<void(QWidget*)> action);

// Drops every action that has not run yet; returns how many were dropped.
int dropPendingModalActions();

// Finds a child by object name and type; fails the test when it is missing.
template <typename T>
T* child(QWidget* parent, const char* objectName) {
    T* found = parent ? parent->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
    if (!found) ADD_FAILURE() << "no control named " << objectName;
    return found;
}

}  // namespace qttest
