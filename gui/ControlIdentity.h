// Every control of the programs' windows carries an object name and its
// control number in the property "controlId" (help topics and tests key on
// them). Static texts have the number -1.
#pragma once

class QWidget;

inline constexpr const char* kControlIdProperty = "controlId";
inline constexpr int kStaticControlId = -1;

// Sets both; returns the widget for chaining.
template <typename W>
W* identify(W* widget, const char* objectName, int controlId);

void setControlIdentity(QWidget* widget, const char* objectName, int controlId);

// The number of the widget or of the nearest parent that has one; false when
// none has.
bool findControlId(const QWidget* widget, int& controlId);

template <typename W>
W* identify(W* widget, const char* objectName, int controlId) {
    setControlIdentity(widget, objectName, controlId);
    return widget;
}
