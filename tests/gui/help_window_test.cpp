// The help window and service driven as a user drives them: topics with and
// without anchors, the Contents, Back and Forward buttons, clicks on links
// inside and outside the help folder, missing pages and anchors, and help
// asked for while a modal dialog waits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "gui/HelpBrowser.h"
#include "gui/HelpWindow.h"
#include "gui/QtHelpService.h"
#include "tests/qt_support/QtPrinters.h"

namespace {

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    // An ASSERT in a void helper only returns from the helper, so a failed open records a failure
    // while the HelpFolder constructor goes on writing the other pages.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text.toUtf8());
}

// The title becomes the window title that the anchor test expects to start with "First".
QString page(const QString& title, const QString& body)
{
    return QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>").arg(title, body);
}

// A help folder inside a scratch folder, with a page beside the help folder
// that must never be shown.
class HelpFolder {
public:
    HelpFolder()
    {
        help_ = scratch_.filePath(QStringLiteral("help"));
        QDir().mkpath(help_);
        // 200 filler paragraphs push the "far" heading well below the first screen, so showing
        // "first.htm#far" must scroll (scroll() > 0) while a plain "first.htm" stays at 0.
        QString filler;
        for (int i = 0; i < 200; ++i)
            filler += QStringLiteral("<p>Filler paragraph %1.</p>").arg(i);
        // The contents page has one link of each kind the click test walks through: a page, a page
        // with an anchor, a web address, a path out of the folder, a mailto link and a page that
        // does not exist. The link texts are what clickLink searches for.
        writeFile(help_ + "/index.htm",
                  page("Contents",
                       "<h1>Contents</h1>"
                       "<p><a href=\"first.htm\">First page</a></p>"
                       "<p><a href=\"first.htm#far\">Far section</a></p>"
                       "<p><a href=\"https://example.com/\">Web site</a></p>"
                       "<p><a href=\"../outside.htm\">Outside file</a></p>"
                       "<p><a href=\"mailto:someone@example.com\">Mail us</a></p>"
                       "<p><a href=\"Gone.htm\">Gone page</a></p>"));
        writeFile(help_ + "/first.htm",
                  page("First", "<h1>First</h1>" + filler +
                                    "<h2 id=\"far\">Far away</h2><p><a href=\"index.htm\">Back home</a></p>"));
        // The capitals in the file name let the case test ask for "mixedcase.htm".
        writeFile(help_ + "/MixedCase.htm", page("Mixed", "<p>Mixed case page</p>"));
        // outside.htm lies beside help/, not in it; its text "SECRET OUTSIDE" is what the tests
        // check never reaches the browser.
        writeFile(scratch_.filePath(QStringLiteral("outside.htm")), page("Outside", "<p>SECRET OUTSIDE</p>"));
    }

    const QString& help() const { return help_; }

private:
    // QTemporaryDir removes the scratch folder and all it holds when the fixture is destroyed;
    // being declared first, it exists before the constructor body fills it.
    QTemporaryDir scratch_;
    QString help_;
};

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<HelpWindow>(folder_.help());
        window_->show();
    }

    HelpBrowser* browser() const { return window_->browser(); }
    // Only the file name of the browser's source is compared, so the temporary folder's place does
    // not matter and path() leaves out any fragment.
    QString shownPage() const { return QFileInfo(browser()->source().path()).fileName(); }
    QString shownText() const { return browser()->document()->toPlainText(); }
    // The vertical scroll bar's position; 0 is the top of the page.
    int scroll() const { return browser()->verticalScrollBar()->value(); }
    QToolButton* button(const char* name) const
    {
        // Buttons are found by object name, and findChild returns null when no child has it, so
        // renaming "helpBack", "helpForward" or "helpContents" in the window breaks these tests.
        return window_->findChild<QToolButton*>(QString::fromLatin1(name));
    }

    // Clicks the link whose text is `text` in the shown page.
    void clickLink(const QString& text)
    {
        // find takes the first match in the document, so a link text must not appear earlier as
        // ordinary text.
        const QTextCursor found = browser()->document()->find(text);
        ASSERT_FALSE(found.isNull()) << "no link text " << text.toStdString();
        QTextCursor middle(browser()->document());
        // The click goes to the middle of the match rather than its edge so it lands inside the
        // link: a match from 10 to 20 is clicked at position 15.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        // cursorRect is in viewport coordinates, which is why the click is sent to viewport() and
        // not to the browser.
        const QPoint point = browser()->cursorRect(middle).center();
        QTest::mouseClick(browser()->viewport(), Qt::LeftButton, {}, point);
    }

    // folder_ is declared before window_, so the window is destroyed before the folder it shows.
    HelpFolder folder_;
    std::unique_ptr<HelpWindow> window_;
};

TEST_F(HelpWindowTest, TopicAnchorIsScrolledIntoViewAndPlainTopicStartsAtTheTop)
{
    window_->showTopic("first.htm#far");
    EXPECT_EQ(shownPage(), "first.htm");
    EXPECT_GT(scroll(), 0);
    EXPECT_TRUE(window_->notice().isEmpty());
    EXPECT_TRUE(window_->windowTitle().startsWith("First"));

    // index.htm comes between so the second "first.htm" is a real change of page; a plain topic
    // must then start at the top although the last visit to first.htm was scrolled down.
    window_->showTopic("index.htm");
    window_->showTopic("first.htm");
    EXPECT_EQ(shownPage(), "first.htm");
    EXPECT_EQ(scroll(), 0);
}

TEST_F(HelpWindowTest, SameTopicAgainBringsItsAnchorBack)
{
    window_->showTopic("first.htm#far");
    // Scrolling back by hand first shows that a repeated topic with an anchor scrolls again
    // instead of being skipped as already shown.
    browser()->verticalScrollBar()->setValue(0);
    window_->showTopic("first.htm#far");
    EXPECT_GT(scroll(), 0);
}

TEST_F(HelpWindowTest, ContentsBackAndForwardButtons)
{
    window_->showContents();
    EXPECT_EQ(shownPage(), "index.htm");
    EXPECT_FALSE(button("helpBack")->isEnabled());

    window_->showTopic("first.htm");
    // ASSERT first: a click on a disabled button does nothing, and the page checks after it would
    // then fail with a misleading message.
    ASSERT_TRUE(button("helpBack")->isEnabled());
    QTest::mouseClick(button("helpBack"), Qt::LeftButton);
    EXPECT_EQ(shownPage(), "index.htm");
    ASSERT_TRUE(button("helpForward")->isEnabled());
    QTest::mouseClick(button("helpForward"), Qt::LeftButton);
    EXPECT_EQ(shownPage(), "first.htm");

    QTest::mouseClick(button("helpContents"), Qt::LeftButton);
    EXPECT_EQ(shownPage(), "index.htm");
}

TEST_F(HelpWindowTest, LinksInsideTheHelpFolderAreFollowedOthersAreNot)
{
    struct Case {
        const char* link;
        const char* page;    // page shown after the click
        bool scrolled;       // anchor brought into view
        const char* notice;  // part of the notice, or empty for none
    };
    // Web site, Outside file and Mail us leave index.htm shown and name their target in the
    // notice. Gone page is followed to a missing page, so shownPage is "Gone.htm" with no notice.
    const Case cases[] = {
        {"First page", "first.htm", false, ""},
        {"Far section", "first.htm", true, ""},
        {"Web site", "index.htm", false, "https://example.com/"},
        {"Outside file", "index.htm", false, "outside"},
        {"Mail us", "index.htm", false, "mailto:someone@example.com"},
        {"Gone page", "Gone.htm", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Each case starts from the contents page, so the order of the cases does not matter.
        window_->showContents();
        clickLink(QString::fromLatin1(c.link));
        EXPECT_EQ(shownPage(), c.page);
        EXPECT_EQ(scroll() > 0, c.scrolled);
        EXPECT_FALSE(shownText().contains("SECRET OUTSIDE"));
        // An empty notice string (first char '\0') means no notice is expected.
        if (*c.notice) {
            EXPECT_TRUE(window_->notice().contains(QString::fromLatin1(c.notice)))
                << window_->notice().toStdString();
        } else {
            EXPECT_TRUE(window_->notice().isEmpty()) << window_->notice().toStdString();
        }
    }
}

TEST_F(HelpWindowTest, MissingPageShowsNotFoundWithAWayToTheContents)
{
    // A missing page, one with an anchor, a relative path up out of the folder and an absolute
    // path all give the not-found page with no notice, and none may show outside.htm's text.
    for (const char* topic : {"Nope.htm", "Nope.htm#Anchor", "../outside.htm", "/etc/hostname"}) {
        SCOPED_TRACE(topic);
        window_->showTopic(QString::fromLatin1(topic));
        EXPECT_TRUE(shownText().contains("not found")) << shownText().toStdString();
        EXPECT_FALSE(shownText().contains("SECRET OUTSIDE"));
        EXPECT_TRUE(window_->windowTitle().contains("not found"));
        EXPECT_TRUE(window_->notice().isEmpty());
    }
    // The not-found page names the missing topic and holds a link with the text "Contents",
    // clicked here to get back to index.htm.
    window_->showTopic("Nope.htm");
    EXPECT_TRUE(shownText().contains("Nope.htm"));
    clickLink("Contents");
    EXPECT_EQ(shownPage(), "index.htm");
}

TEST_F(HelpWindowTest, MissingAnchorShowsThePageWithANotice)
{
    // A missing anchor still shows the page from its top text and names the anchor in the notice;
    // the next good topic must clear that notice.
    window_->showTopic("first.htm#NoSuchPlace");
    EXPECT_EQ(shownPage(), "first.htm");
    EXPECT_TRUE(shownText().contains("Filler paragraph 1"));
    EXPECT_TRUE(window_->notice().contains("NoSuchPlace"));

    window_->showTopic("first.htm#far");
    EXPECT_TRUE(window_->notice().isEmpty());
}

TEST_F(HelpWindowTest, PageNamesMatchWithoutRegardToCase)
{
    window_->showTopic("mixedcase.htm");
    EXPECT_TRUE(shownText().contains("Mixed case page"));
}

class QtHelpServiceTest : public ::testing::Test {
protected:
    HelpFolder folder_;
};

TEST_F(QtHelpServiceTest, OneWindowMadeOnFirstUseAndShownOnEveryRequest)
{
    QtHelpService service(folder_.help());
    // No window exists before the first request.
    EXPECT_EQ(service.window(), nullptr);

    service.showTopic("first.htm#far");
    HelpWindow* window = service.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QFileInfo(window->browser()->source().path()).fileName(), "first.htm");

    // Closing hides the window without destroying it: the next request shows the same object
    // again.
    window->close();
    service.showContents();
    EXPECT_EQ(service.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QFileInfo(window->browser()->source().path()).fileName(), "index.htm");
}

TEST_F(QtHelpServiceTest, ProgramFolderIsTheExecutablesFolder)
{
    EXPECT_EQ(QtHelpService::programHelpFolder(),
              QCoreApplication::applicationDirPath() + "/configuration_resources/help");
    EXPECT_EQ(QtHelpService().helpFolder(), QtHelpService::programHelpFolder());
}

TEST_F(QtHelpServiceTest, HelpAskedFromAModalDialogCanBeUsedWhileTheDialogWaits)
{
    QtHelpService service(folder_.help());
    service.showTopic("first.htm");  // made before the dialog, as after an earlier F1
    QString pageWhileModal;
    auto dialog = std::make_unique<QDialog>();
    // A zero timer fires once exec() has started the dialog's own event loop, so the help request
    // arrives while the modal dialog waits; accept() then ends that loop.
    QTimer::singleShot(0, dialog.get(), [&] {
        service.showTopic("first.htm");
        HelpWindow* window = service.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // A click through the window system, which refuses input to windows
        // that the modal dialog blocks.
        QToolButton* contents = window->findChild<QToolButton*>("helpContents");
        // The QWindow overload of mouseClick takes coordinates relative to that window, hence
        // mapTo(window).
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          contents->mapTo(window, contents->rect().center()));
        pageWhileModal = QFileInfo(window->browser()->source().path()).fileName();
        dialog->accept();
    });
    dialog->exec();
    // The page was read inside the timer while the dialog still ran; "index.htm" shows the
    // Contents click was taken during the modal loop.
    EXPECT_EQ(pageWhileModal, "index.htm");

    // After the dialog is destroyed the service's window must still exist and show on request.
    dialog.reset();
    ASSERT_NE(service.window(), nullptr);
    service.showTopic("first.htm");
    EXPECT_TRUE(service.window()->isVisible());
}

}  // namespace
