#pragma once

#include <QTextBrowser>

#include "gui/HelpPageLocator.h"

// The text browser of the help window. It loads pages, stylesheets and
// pictures only from the help folder; a page that is not there comes back as
// a short "not found" page that names it, never as a blank view. Link clicks
// are not followed here: the window decides where a link may lead.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(const HelpPageLocator& locator, QWidget* parent = nullptr);

    // True when the shown document holds an anchor of that name (an id= or
    // name= attribute of any element).
    bool hasAnchor(const QString& name) const;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString notFoundPage(const QUrl& url) const;

    HelpPageLocator locator_;
};
