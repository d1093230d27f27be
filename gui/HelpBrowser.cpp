/*
 * Loads everything the help window's browser shows from the help folder only: each request is
 * resolved against the current page, looked up through the locator and read as bytes. A page that
 * is missing or unreadable becomes a generated not-found page; other missing resources come back
 * empty.
 */
#include "gui/HelpBrowser.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

#include "gui/HelpTopic.h"

HelpBrowser::HelpBrowser(const HelpPageLocator& locator, QWidget* parent)
    : QTextBrowser(parent), locator_(locator)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

bool HelpBrowser::hasAnchor(const QString& name) const
{
    // An anchor may sit on a block's own format or on any fragment inside it, so both are
    // searched.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.charFormat().anchorNames().contains(name))
            return true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name))
                return true;
        }
    }
    return false;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    const QString path = locator_.existingFile(url);
    QByteArray bytes;
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    if (type == QTextDocument::HtmlResource) {
        // An empty or unreadable file counts as missing, so the view is never left blank.
        if (path.isEmpty() || bytes.isEmpty())
            return notFoundPage(url);
        return QString::fromUtf8(bytes);
    }
    if (path.isEmpty())
        return {};
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(bytes);
    return bytes;
}

QString HelpBrowser::notFoundPage(const QUrl& url) const
{
    // Names the page by its file name; a URL with no file name, such as one with only a fragment,
    // is shown whole.
    const QString page = QFileInfo(url.path()).fileName();
    const QString shown = page.isEmpty() ? url.toString() : page;
    return QStringLiteral(
               "<html><head><title>Help page not found</title></head><body>"
               "<h1>Help page not found</h1>"
               "<p>The help page <b>%1</b> is not among the help pages in %2.</p>"
               "<p>The help pages may not be installed with this copy of the program.</p>"
               "<p><a href=\"%3\">Contents</a></p>"
               "</body></html>")
        .arg(shown.toHtmlEscaped(), locator_.folder().toHtmlEscaped(),
             locator_.pageUrl(QString::fromLatin1(kHelpContentsPage)).toString().toHtmlEscaped());
}
