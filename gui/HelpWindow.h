#pragma once

#include <QMainWindow>

#include "gui/HelpPageLocator.h"

class HelpBrowser;
class QLabel;
class QToolButton;
class QUrl;

// The help window both programs share: the pages of one help folder in a text
// browser, with Back, Forward and Contents. A topic's anchor is scrolled into
// view; links between pages are followed inside the window; a link that leads
// outside the help folder is not followed (a notice says so). A missing page
// shows a "not found" page, a missing anchor a notice above the page. An
// open help window does not keep a program running whose last window of its
// own was closed.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    // Control numbers of the window's controls (the controlId property).
    enum ControlId {
        kBrowserId = 1,
        kBackId = 2,
        kForwardId = 3,
        kContentsId = 4,
        kNoticeId = 5,
    };

    explicit HelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    // Shows "Page.htm" or "Page.htm#Anchor" of the help folder.
    void showTopic(const QString& topic);
    // Shows the contents page.
    void showContents();

    HelpBrowser* browser() const { return browser_; }
    // The notice line's text; empty while it is hidden.
    QString notice() const;

private:
    void followLink(const QUrl& link);
    void pageShown(const QUrl& url);
    void showNotice(const QString& text);

    HelpPageLocator locator_;
    HelpBrowser* browser_ = nullptr;
    QLabel* notice_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* contents_ = nullptr;
};
