#pragma once

#include <QString>

// Shows a message or a question to the user and returns the answer. The
// programs reach message boxes only through this interface, so every message
// path can be checked in a test with the fake (FakeMessagePrompter.h).
// Texts are shown as plain text, never as markup.
class MessagePrompter {
public:
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Icon { None, Information, Question, Warning, Error };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~MessagePrompter() = default;

    // Waits for the answer. A box closed without a button answers Cancel
    // (Ok and OkCancel boxes) or No (YesNo boxes).
    virtual Answer ask(const QString& caption, const QString& text, Buttons buttons = Buttons::Ok,
                       Icon icon = Icon::None) = 0;
};
