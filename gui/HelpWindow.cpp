/*
 * Builds the help window around a HelpBrowser and sends all navigation down one path: showTopic
 * and followLink set the browser's source, the browser's sourceChanged signal runs pageShown, and
 * pageShown sets the title and decides whether the notice line shows. Back and Forward are wired
 * straight to the browser's history, and its availability signals enable or disable them. The
 * browser gets the same locator, so pages load from, and links are checked against, one folder.
 */
#include "gui/HelpWindow.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/HelpBrowser.h"
#include "gui/HelpTopic.h"

namespace {

const char* const kTitle = "Velkaro Help";

QToolButton* makeButton(QWidget* parent, const char* objectName, int id, const QString& text,
                        QStyle::StandardPixmap icon, const QKeySequence& key, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // Each control carries its number from ControlId as the controlId property, beside its object
    // name.
    button->setProperty("controlId", id);
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setShortcut(key);
    button->setToolTip(tip);
    return button;
}

}  // namespace

HelpWindow::HelpWindow(const QString& helpFolder, QWidget* parent)
    : QMainWindow(parent), locator_(helpFolder)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QString::fromLatin1(kTitle));
    // Help belongs to the program's windows: it never keeps a program
    // running once the last of those is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("helpCentral"));

    back_ = makeButton(central, "helpBack", kBackId, tr("Back"), QStyle::SP_ArrowBack,
                       QKeySequence(Qt::ALT | Qt::Key_Left), tr("Back to the previous page (Alt+Left)"));
    forward_ = makeButton(central, "helpForward", kForwardId, tr("Forward"), QStyle::SP_ArrowForward,
                          QKeySequence(Qt::ALT | Qt::Key_Right), tr("Forward again (Alt+Right)"));
    contents_ = makeButton(central, "helpContents", kContentsId, tr("Contents"), QStyle::SP_DirHomeIcon,
                           QKeySequence(Qt::ALT | Qt::Key_Home), tr("The contents page (Alt+Home)"));
    // Both start disabled; the browser's backwardAvailable and forwardAvailable signals turn them
    // on once there is history to move through.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    notice_ = new QLabel(central);
    notice_->setObjectName(QStringLiteral("helpNotice"));
    notice_->setProperty("controlId", static_cast<int>(kNoticeId));
    // Plain text, because a notice may quote a link as written, whose characters must not be read
    // as markup.
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setMargin(6);
    notice_->setStyleSheet(QStringLiteral(
        "QLabel { background: #fff4c2; color: #3a3000; border: 1px solid #e0c860; }"));
    notice_->hide();

    browser_ = new HelpBrowser(locator_, central);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setProperty("controlId", static_cast<int>(kBrowserId));
    browser_->document()->setDocumentMargin(12);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(contents_);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(buttons);
    layout->addWidget(notice_);
    layout->addWidget(browser_, 1);
    setCentralWidget(central);
    resize(960, 760);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents_, &QToolButton::clicked, this, &HelpWindow::showContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::pageShown);
}

void HelpWindow::showTopic(const QString& topic)
{
    const HelpTopic parsed = HelpTopic::parse(topic);
    QUrl url = locator_.pageUrl(parsed.page);
    if (!parsed.anchor.isEmpty())
        url.setFragment(parsed.anchor);

    if (url == browser_->source()) {
        // The same topic again: bring its place back into view.
        if (parsed.anchor.isEmpty())
            browser_->moveCursor(QTextCursor::Start);
        else
            browser_->scrollToAnchor(parsed.anchor);
        // Called directly because this branch does not call setSource, so the title and notice are
        // refreshed without adding a history entry.
        pageShown(url);
        return;
    }
    // A new URL goes through setSource, whose sourceChanged signal then runs pageShown.
    browser_->setSource(url);
}

void HelpWindow::showContents()
{
    showTopic(QString::fromLatin1(kHelpContentsPage));
}

QString HelpWindow::notice() const
{
    return notice_->isHidden() ? QString() : notice_->text();
}

void HelpWindow::followLink(const QUrl& link)
{
    // Relative links resolve against the page shown: "B.htm#X" on .../help/A.htm becomes
    // .../help/B.htm#X, and a link with only a fragment stays on the same page.
    const QUrl target = browser_->source().resolved(link);
    if (!locator_.isInside(target)) {
        // The link is quoted as written, not as resolved.
        showNotice(tr("This link leads outside the help pages and is not opened here: %1")
                       .arg(link.toString()));
        return;
    }
    browser_->setSource(target);
}

void HelpWindow::pageShown(const QUrl& url)
{
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QString::fromLatin1(kTitle)
                                   : title + QStringLiteral(" - ") + QString::fromLatin1(kTitle));

    const QString anchor = url.fragment();
    // Uses the same lookup as the browser's loading, so a missing page, which already shows the
    // not-found page, gets no anchor notice on top.
    const bool pageFound = !locator_.existingFile(url).isEmpty();
    // For "A.htm#Mode" on a found page without a Mode anchor the notice shows; any other page
    // shown hides it.
    if (pageFound && !anchor.isEmpty() && !browser_->hasAnchor(anchor))
        showNotice(tr("The section \u201c%1\u201d was not found on this page.").arg(anchor));
    else
        notice_->hide();
}

void HelpWindow::showNotice(const QString& text)
{
    notice_->setText(text);
    notice_->show();
}
