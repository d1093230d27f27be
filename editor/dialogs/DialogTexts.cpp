/*
 * Converts between the model's UTF-8 strings and Qt strings, keeping the original bytes whenever
 * the shown text is unchanged.
 */
#include "editor/dialogs/DialogTexts.h"

namespace velkaro::editor {

QString shownText(const std::string& stored) { return QString::fromStdString(stored); }

std::string storedText(const QString& shown, const std::string& before) {
    return shown == shownText(before) ? before : shown.toStdString();
}

}  // namespace velkaro::editor
