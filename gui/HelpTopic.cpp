/*
 * Splits at the first '#': "A.htm#B" gives page "A.htm" and anchor "B", both trimmed; "#B" falls
 * back to the contents page.
 */
#include "gui/HelpTopic.h"

HelpTopic HelpTopic::parse(const QString& topic)
{
    HelpTopic result;
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    result.page = (hash < 0 ? topic : topic.left(hash)).trimmed();
    if (hash >= 0)
        result.anchor = topic.mid(hash + 1).trimmed();
    if (result.page.isEmpty())
        result.page = QString::fromLatin1(kHelpContentsPage);
    return result;
}
