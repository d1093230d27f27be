#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The pages of a help folder as the tests see them: each page read as XML,
// with the anchors it defines and the links it makes.
struct HelpPage {
    QString fileName;
    QString parseError;     // empty when the page is well-formed
    QSet<QString> anchors;  // id= and name= values
    QStringList links;      // href= of links, src= of pictures
};

QList<HelpPage> readHelpPages(const QString& folder);

// A topic reference found in a source file: "Name.htm" or "Name.htm#Anchor".
struct TopicReference {
    QString topic;
    QString where;  // file:line
};

// Every string literal naming a help page in the code (comment lines aside)
// of the C++ files under `folders`; folders that do not exist are skipped.
QList<TopicReference> topicReferencesInSources(const QString& root, const QStringList& folders);
