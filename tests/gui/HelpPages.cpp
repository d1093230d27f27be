/*
 * Reads each .htm page of a help folder as XML, gathering the id and name anchors of every element
 * except meta and the targets of a, link and img elements, and keeps a read or parse failure in
 * the page's parseError instead of stopping. Separately, it scans the .cpp and .h files under
 * chosen folders for quoted topic names, skipping comment lines, and records each with its
 * file:line taken from root.
 */
#include "tests/gui/HelpPages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

HelpPage readPage(const QString& path, const QString& fileName)
{
    HelpPage page;
    page.fileName = fileName;
    QFile file(path);
    // An unreadable file still yields a page with no anchors or links, so each listed file appears
    // in the result.
    if (!file.open(QIODevice::ReadOnly)) {
        page.parseError = QStringLiteral("cannot be read");
        return page;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // Only start tags carry attributes; end tags, text and the rest are passed over.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView element = xml.name();
        if (element != u"meta") {
            for (const char* key : {"id", "name"}) {
                if (attributes.hasAttribute(QLatin1String(key)))
                    page.anchors.insert(attributes.value(QLatin1String(key)).toString());
            }
        }
        if ((element == u"a" || element == u"link") && attributes.hasAttribute(QLatin1String("href")))
            page.links.append(attributes.value(QLatin1String("href")).toString());
        if (element == u"img" && attributes.hasAttribute(QLatin1String("src")))
            page.links.append(attributes.value(QLatin1String("src")).toString());
    }
    // Anchors and links read before the error stay in the page.
    if (xml.hasError())
        page.parseError = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return page;
}

}  // namespace

QList<HelpPage> readHelpPages(const QString& folder)
{
    QList<HelpPage> pages;
    const QDir dir(folder);
    // Only files directly in the folder, in name order, so the pages come in that order.
    const QStringList names = dir.entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        pages.append(readPage(dir.filePath(name), name));
    return pages;
}

QList<TopicReference> topicReferencesInSources(const QString& root, const QStringList& folders)
{
    // The quote must come right before the name: "Setup.htm#Keys" captures Setup.htm#Keys, while
    // "help/Setup.htm" does not match.
    static const QRegularExpression literal(QStringLiteral(R"re("([A-Za-z0-9_\-]+\.htm(?:#[A-Za-z0-9_\-]+)?)")re"));
    QList<TopicReference> references;
    for (const QString& folder : folders) {
        const QString path = QDir(root).filePath(folder);
        if (!QDir(path).exists())
            continue;
        QDirIterator files(path, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString filePath = files.next();
            QFile file(filePath);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // Comment lines may quote topics as examples; code opens them.
                const QString trimmed = lines[i].trimmed();
                // Only whole comment lines are skipped; a topic quoted in a trailing comment after
                // code is still found.
                if (trimmed.startsWith(QLatin1String("//")) || trimmed.startsWith(QLatin1Char('*')) ||
                    trimmed.startsWith(QLatin1String("/*")))
                    continue;
                auto matches = literal.globalMatch(lines[i]);
                while (matches.hasNext()) {
                    // Lines count from 1 here, so index i is line i + 1.
                    const QString where = QDir(root).relativeFilePath(filePath) + QLatin1Char(':') +
                                          QString::number(i + 1);
                    references.append({matches.next().captured(1), where});
                }
            }
        }
    }
    return references;
}
