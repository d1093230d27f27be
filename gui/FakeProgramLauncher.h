/*
 * Stands in for starting programs, opening URLs and showing files: each call appends its arguments
 * to its own list, kept in call order, and returns the one result set with setResult.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "gui/ProgramLauncher.h"

// ProgramLauncher for tests: records every request and reports the result
// set with setResult (true at first).
class FakeProgramLauncher : public ProgramLauncher {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };

    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        starts_.append(Start{program, arguments});
        return result_;
    }

    bool openUrl(const QUrl& url) override
    {
        urls_.append(url);
        return result_;
    }

    bool showInFileManager(const QString& path) override
    {
        shownFiles_.append(path);
        return result_;
    }

    // One flag serves all three requests: after setResult(false), starts, URL opens and file
    // showings all report failure but are still recorded.
    void setResult(bool result) { result_ = result; }
    const QList<Start>& starts() const { return starts_; }
    const QList<QUrl>& urls() const { return urls_; }
    const QStringList& shownFiles() const { return shownFiles_; }

private:
    QList<Start> starts_;
    QList<QUrl> urls_;
    QStringList shownFiles_;
    bool result_ = true;
};
