/*
 * Records each question, then answers with the oldest scripted answer; with none left, YesNo
 * questions get Yes and all others Ok.
 */
#include "gui/FakeMessagePrompter.h"

MessagePrompter::Answer FakeMessagePrompter::ask(const QString& caption, const QString& text, Buttons buttons,
                                                 Icon icon)
{
    messages_.append(Message{caption, text, buttons, icon});
    if (!answers_.empty()) {
        const Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}
