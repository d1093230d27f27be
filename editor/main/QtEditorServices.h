// The editor's desktop services on Qt: QMessageBox for messages (plain
// text), QFileDialog for files, the given help service, and the title of the
// window in front through our window system (X11).
#pragma once

#include "editor/main/EditorServices.h"

namespace velkaro::os {
class IWindowSystem;
}

namespace velkaro::editor {

class QtEditorServices : public EditorServices {
public:
    // The window system may be null (no display, or a desktop whose window
    // in front cannot be read); neither is owned.
    QtEditorServices(HelpService& help, velkaro::os::IWindowSystem* windowSystem);

    bool askQuestion(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) override;
    void showMessage(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) override;
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString configurationFolder() override;
    HelpService& help() override { return help_; }
    bool canReadForegroundTitle() override { return windowSystem_ != nullptr; }
    std::optional<QString> foregroundWindowTitle() override;

private:
    HelpService& help_;
    velkaro::os::IWindowSystem* windowSystem_;
};

}  // namespace velkaro::editor
