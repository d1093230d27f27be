#pragma once

#include <QPointer>
#include <QString>

#include "gui/HelpService.h"

class HelpWindow;

// The help service of a program: one help window, made on the first request
// and brought to the front on each one. Pages come from the program folder's
// configuration_resources/help/ (the folder of the executable, never the
// working folder), or from the folder given to the constructor.
//
// A request made while a modal dialog is open places the window above that
// dialog so that it can be read and clicked while the dialog waits.
// Used from the GUI thread only.
class QtHelpService : public HelpService {
public:
    QtHelpService();
    explicit QtHelpService(const QString& helpFolder);
    ~QtHelpService() override;

    QtHelpService(const QtHelpService&) = delete;
    QtHelpService& operator=(const QtHelpService&) = delete;

    void showTopic(const QString& topic) override;
    void showContents() override;

    // The help folder of the running program.
    static QString programHelpFolder();

    const QString& helpFolder() const { return helpFolder_; }
    // The help window; null before the first request.
    HelpWindow* window() const { return window_; }

private:
    HelpWindow* presentWindow();

    QString helpFolder_;
    QPointer<HelpWindow> window_;
};
