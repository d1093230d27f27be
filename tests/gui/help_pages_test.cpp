// The help pages in resources/help/: every topic that the programs' sources
// open, and every topic listed in help_topics.txt, names an existing
// page and anchor; every page is well-formed and its links and pictures
// resolve inside the help folder; the build copies every page to the program
// folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QUrl>

#include "gui/HelpPageLocator.h"
#include "gui/HelpTopic.h"
#include "tests/gui/HelpPages.h"
#include "tests/qt_support/QtPrinters.h"

namespace {

// Every path the tests read is built from the source tree's root, so they check the pages as kept
// in the sources; only the build test looks elsewhere, at the binary folder.
const QString kSourceDir = QStringLiteral(VELKARO_SOURCE_DIR);
const QString kHelpFolder = kSourceDir + QStringLiteral("/resources/help");

// Each test gets a fresh locator over the help folder and a table of parsed pages keyed by file
// name. problemWith asks the locator for the file first and only then looks the page up in that
// table, so both must agree on file names.
class HelpPagesTest : public ::testing::Test {
protected:
    HelpPagesTest() : locator_(kHelpFolder)
    {
        // QHash::insert replaces an entry with an equal key, so pages_ keeps one parsed page per
        // file name.
        for (const HelpPage& page : readHelpPages(kHelpFolder))
            pages_.insert(page.fileName, page);
    }

    // Why `topic` cannot be shown as asked; empty when it can.
    QString problemWith(const QString& topic) const
    {
        // The topic is split into a page and an anchor; when the anchor is empty only the page has
        // to exist, as the check below shows.
        const HelpTopic parsed = HelpTopic::parse(topic);
        // The page name goes to a URL and then to a file that exists; an empty result covers every
        // page the locator cannot find and becomes the "no page" problem.
        const QString file = locator_.existingFile(locator_.pageUrl(parsed.page));
        if (file.isEmpty())
            return QStringLiteral("no page ") + parsed.page;
        // The key is the found file's own name, not the asked one, so a page the locator matches
        // under another spelling still finds its parsed anchors; for an unknown name the const
        // operator[] yields a default-constructed HelpPage instead of inserting one.
        const HelpPage& page = pages_[QFileInfo(file).fileName()];
        if (!parsed.anchor.isEmpty() && !page.anchors.contains(parsed.anchor))
            return QStringLiteral("no anchor ") + parsed.anchor + QStringLiteral(" in ") + page.fileName;
        // An empty string means the topic can be shown; the callers print any other text beside
        // where the topic came from.
        return {};
    }

    HelpPageLocator locator_;
    QHash<QString, HelpPage> pages_;
};

TEST_F(HelpPagesTest, TheContentsPageAndItsStylesheetExist)
{
    // The stylesheet is checked on disk rather than in pages_.
    EXPECT_TRUE(pages_.contains(QString::fromLatin1(kHelpContentsPage)));
    EXPECT_TRUE(QFile::exists(kHelpFolder + "/help.css"));
}

TEST_F(HelpPagesTest, EveryTopicTheProgramsOpenExists)
{
    // Only sources under these three folders are searched; each reference carries where it was
    // found, which the failure message prints before the problem.
    const QList<TopicReference> references =
        topicReferencesInSources(kSourceDir, {"runtime/app", "editor", "gui"});
    for (const TopicReference& reference : references) {
        const QString problem = problemWith(reference.topic);
        EXPECT_TRUE(problem.isEmpty()) << reference.where.toStdString() << ": " << problem.toStdString();
    }
}

TEST_F(HelpPagesTest, EveryListedTopicExists)
{
    QFile list(QStringLiteral(VELKARO_SOURCE_DIR "/tests/gui/help_topics.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    // Text mode turns "\r\n" into "\n", so splitting on '\n' alone also works for files with
    // Windows line ends; a final newline gives an empty last entry that the skip below drops.
    const QStringList lines = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString topic = line.trimmed();
        // Trimming first means " first.htm " and "first.htm" are the same topic, and an indented
        // "#" line is still a comment.
        if (topic.isEmpty() || topic.startsWith(QLatin1Char('#')))
            continue;
        const QString problem = problemWith(topic);
        EXPECT_TRUE(problem.isEmpty()) << topic.toStdString() << ": " << problem.toStdString();
    }
}

TEST_F(HelpPagesTest, EveryPageIsWellFormedAndItsLinksResolveInsideTheFolder)
{
    // Without this an empty or unreadable folder would pass every loop below without checking
    // anything.
    ASSERT_FALSE(pages_.isEmpty());
    for (const HelpPage& page : std::as_const(pages_)) {
        SCOPED_TRACE(page.fileName.toStdString());
        EXPECT_TRUE(page.parseError.isEmpty()) << page.parseError.toStdString();
        // Links resolve against the page's own URL as a browser would, so "../x.htm" from a page
        // in the folder points above it and fails isInside.
        const QUrl base = locator_.pageUrl(page.fileName);
        for (const QString& link : page.links) {
            const QUrl target = base.resolved(QUrl(link));
            // ASSERT ends the whole test at the first link that leaves the folder, before anything
            // outside it is looked for on disk.
            ASSERT_TRUE(locator_.isInside(target)) << "link leaves the help pages: " << link.toStdString();
            const QString targetName = QFileInfo(target.path()).fileName();
            // endsWith is case-sensitive here: pictures, the stylesheet and "X.HTM" only have to
            // exist as files, while a ".htm" target is turned back into a topic so its anchor is
            // checked too.
            if (!targetName.endsWith(".htm")) {
                EXPECT_TRUE(QFile::exists(target.toLocalFile())) << "missing file " << link.toStdString();
                continue;
            }
            // A link "first.htm#far" resolves to ".../first.htm#far" and gives the topic
            // "first.htm#far"; with no fragment the topic is just "first.htm".
            const QString topic = targetName + (target.hasFragment() ? "#" + target.fragment() : QString());
            const QString problem = problemWith(topic);
            EXPECT_TRUE(problem.isEmpty()) << "link " << link.toStdString() << ": " << problem.toStdString();
        }
    }
}

TEST_F(HelpPagesTest, TheBuildCopiesEveryPageToTheProgramFolder)
{
    // Only names are compared, not contents; QDir::Files lists the plain files of the help folder
    // itself, not its subfolders.
    const QDir installed(QStringLiteral(VELKARO_BINARY_DIR) + "/bin/configuration_resources/help");
    const QStringList sources = QDir(kHelpFolder).entryList(QDir::Files);
    for (const QString& name : sources)
        EXPECT_TRUE(installed.exists(name)) << name.toStdString();
}

}  // namespace
