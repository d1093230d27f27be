#pragma once

#include <QString>

// A help topic as the programs name it: a page of the help folder with an
// optional anchor, "ZVK_File_Game.htm#Version". An empty page means the
// contents page.
struct HelpTopic {
    QString page;
    QString anchor;

    static HelpTopic parse(const QString& topic);
};

// The contents page of the help folder.
inline constexpr const char* kHelpContentsPage = "index.htm";
