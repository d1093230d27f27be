/*
 * Implements the scripted fake: each question or file dialog is recorded first, then answered from
 * the front of its own queue, so answers are used in the order the test queued them. An empty
 * queue yields No or an empty path and adds a line to the unscripted list. Plain messages are only
 * recorded.
 */
#include "editor/main/FakeEditorServices.h"

namespace velkaro::editor {

FakeEditorServices::FakeEditorServices() = default;

// The queues and the unscripted list stay as they are, so a test can reset the records between
// steps and still check what was left over.
void FakeEditorServices::clearRecords() {
    messages_.clear();
    fileDialogs_.clear();
    help_.clear();
}

bool FakeEditorServices::askQuestion(QWidget*, const QString& caption, const QString& text, MessageIcon icon) {
    messages_.push_back({true, caption, text, icon});
    // The question is recorded before this check, so an unscripted question still shows up in
    // messages().
    if (answers_.empty()) {
        unscripted_.push_back(QStringLiteral("question: ") + text);
        return false;
    }
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

void FakeEditorServices::showMessage(QWidget*, const QString& caption, const QString& text, MessageIcon icon) {
    messages_.push_back({false, caption, text, icon});
}

QString FakeEditorServices::openFileName(QWidget*, const FileDialogRequest& request) {
    fileDialogs_.push_back({false, request});
    if (openFiles_.empty()) {
        unscripted_.push_back(QStringLiteral("open file dialog: ") + request.caption);
        return {};
    }
    QString path = openFiles_.front();
    openFiles_.pop_front();
    return path;
}

QString FakeEditorServices::saveFileName(QWidget*, const FileDialogRequest& request) {
    fileDialogs_.push_back({true, request});
    if (saveFiles_.empty()) {
        unscripted_.push_back(QStringLiteral("save file dialog: ") + request.caption);
        return {};
    }
    QString path = saveFiles_.front();
    saveFiles_.pop_front();
    return path;
}

std::optional<QString> FakeEditorServices::foregroundWindowTitle() {
    // An unreadable title wins over a set one: nothing is returned even when setForegroundTitle
    // was given a title.
    if (!titleReadable_) return std::nullopt;
    return foregroundTitle_;
}

}  // namespace velkaro::editor
