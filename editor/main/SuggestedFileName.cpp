/*
 * Turns a game's full name into a save-dialog file name in one pass over its code points. It then
 * trims spaces and dots at both ends and appends ".zvk".
 */
#include "editor/main/SuggestedFileName.h"

#include <QList>

namespace velkaro::editor {

QString suggestedFileName(const std::string& gameName) {
    static const QString kLeftOut = QStringLiteral("/\\:*?\"<>|");
    QString name;
    // Counts each kept character and each inserted space; skipped characters do not count toward
    // the limit.
    int length = 0;  // in characters, whatever their encoding
    for (const uint c : QString::fromStdString(gameName).toUcs4()) {
        if (length == kMaxSuggestedNameLength) break;
        if (QChar::isSpace(c) || (c < 0x80 && kLeftOut.contains(QChar(c)))) {
            // A separator at the start, or right after a space, is dropped, so "a / b" becomes "a
            // b".
            if (name.isEmpty() || name.endsWith(QLatin1Char(' '))) continue;
            name += QLatin1Char(' ');
        } else if (QChar::isPrint(c)) {
            const char32_t point = c;
            name += QString::fromUcs4(&point, 1);
        } else {
            continue;
        }
        ++length;
    }
    while (!name.isEmpty() && (name.front() == QLatin1Char(' ') || name.front() == QLatin1Char('.'))) name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == QLatin1Char(' ') || name.back() == QLatin1Char('.'))) name.chop(1);
    if (name.isEmpty()) return {};
    // A name that already ends in ".zvk" in any case keeps it, so "Doom.ZVK" stays as it is.
    if (!name.endsWith(QStringLiteral(".zvk"), Qt::CaseInsensitive)) name += QStringLiteral(".zvk");
    return name;
}

}  // namespace velkaro::editor
