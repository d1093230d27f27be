// Scripted desktop services for tests: questions are answered and file
// dialogs return paths from queues the test fills beforehand; every message,
// question, file dialog and help request is recorded. A question or file
// dialog with nothing queued answers No or Cancel and is recorded as
// unscripted, so a test can check that nothing unexpected was asked.
#pragma once

#include "editor/main/EditorServices.h"
#include "gui/FakeHelpService.h"

#include <deque>
#include <vector>

namespace velkaro::editor {

class FakeEditorServices : public EditorServices {
public:
    struct Message {
        bool question;  // Yes/No box, else an OK box
        QString caption;
        QString text;
        MessageIcon icon;
        bool operator==(const Message&) const = default;
    };
    struct FileDialog {
        bool save;
        FileDialogRequest request;
    };

    FakeEditorServices();

    // ---- the script
    void answer(bool yes) { answers_.push_back(yes); }
    void chooseOpenFile(const QString& path) { openFiles_.push_back(path); }
    void chooseSaveFile(const QString& path) { saveFiles_.push_back(path); }
    void setConfigurationFolder(const QString& folder) { folder_ = folder; }
    // Whether a title can be read at all, and the title of the window in
    // front (nothing: no window in front).
    void setForegroundTitleReadable(bool readable) { titleReadable_ = readable; }
    void setForegroundTitle(std::optional<QString> title) { foregroundTitle_ = std::move(title); }

    // ---- what happened
    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<FileDialog>& fileDialogs() const { return fileDialogs_; }
    // Help requests in order: a topic, or FakeHelpService::kContents.
    const QStringList& helpRequests() const { return help_.requests(); }
    // Questions and dialogs that found nothing in the script.
    const std::vector<QString>& unscripted() const { return unscripted_; }
    // Whatever of the script was not used.
    size_t pendingAnswers() const { return answers_.size(); }
    size_t pendingFiles() const { return openFiles_.size() + saveFiles_.size(); }
    // Forgets the messages, file dialogs and help requests seen so far (not
    // the unscripted ones).
    void clearRecords();

    // ---- EditorServices
    bool askQuestion(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) override;
    void showMessage(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) override;
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString configurationFolder() override { return folder_; }
    HelpService& help() override { return help_; }
    bool canReadForegroundTitle() override { return titleReadable_; }
    std::optional<QString> foregroundWindowTitle() override;

private:
    std::deque<bool> answers_;
    std::deque<QString> openFiles_;
    std::deque<QString> saveFiles_;
    QString folder_;
    bool titleReadable_ = true;
    std::optional<QString> foregroundTitle_;

    std::vector<Message> messages_;
    std::vector<FileDialog> fileDialogs_;
    std::vector<QString> unscripted_;
    FakeHelpService help_;
};

}  // namespace velkaro::editor
