#pragma once

#include <QList>
#include <QString>
#include <deque>

#include "gui/MessagePrompter.h"

// MessagePrompter for tests: records every message and answers from a queue
// of scripted answers; with the queue empty it answers Ok or Yes.
class FakeMessagePrompter : public MessagePrompter {
public:
    struct Message {
        QString caption;
        QString text;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
    };

    Answer ask(const QString& caption, const QString& text, Buttons buttons = Buttons::Ok,
               Icon icon = Icon::None) override;

    // The next question gets this answer.
    void pushAnswer(Answer answer) { answers_.push_back(answer); }

    const QList<Message>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

private:
    QList<Message> messages_;
    std::deque<Answer> answers_;
};
