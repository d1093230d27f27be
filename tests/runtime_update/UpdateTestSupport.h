// What the update tests share: the Qt application, waiting for a condition
// while the event loop runs, trusting the tests' own certificate authority,
// a prompter that answers from a script and a launcher that really starts
// programs and records what it was asked.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include "gui/MessagePrompter.h"
#include "gui/ProgramLauncher.h"

namespace updatetest {

void ensureQtApplication();

// Runs the event loop until `condition` holds; false when it still does not
// after `limitMs` (a bound for a broken test, not a timing assumption).
bool waitUntil(const std::function<bool()>& condition, int limitMs = 30000);

// Every https connection of this process trusts the PEM authority from now
// on (besides the system's authorities).
void trustAuthority(const std::string& pem);

// An address on 127.0.0.1 where nothing listens.
QUrl closedPortUrl(const QString& path);

class ScriptedPrompter : public MessagePrompter {
public:
    struct Question {
        QString caption;
        QString text;
        Buttons buttons;
        Icon icon;
    };

    Answer ask(const QString& caption, const QString& text, Buttons buttons, Icon icon) override;

    // The next question gets this answer; with none scripted: No.
    void answerNext(Answer answer) { answers_.push_back(answer); }
    const QList<Question>& questions() const { return questions_; }

private:
    std::deque<Answer> answers_;
    QList<Question> questions_;
};

class RecordingLauncher : public ProgramLauncher {
public:
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;

    const QStringList& startedPrograms() const { return programs_; }
    const QList<QStringList>& startArguments() const { return arguments_; }
    const QList<QUrl>& openedUrls() const { return urls_; }

private:
    QStringList programs_;
    QList<QStringList> arguments_;
    QList<QUrl> urls_;
};

}  // namespace updatetest

// Lets failures print Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
