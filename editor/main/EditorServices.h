// How the editor's windows reach the desktop: message boxes, file dialogs,
// help, and the title of the window in front. Pages and dialogs never open a
// message box or a file dialog themselves; they ask their EditorServices
// (EditorContext::services()). QtEditorServices is the real one;
// FakeEditorServices answers from a script and records every request, so
// every message path can be tested offscreen.
#pragma once

#include <QString>
#include <optional>

class HelpService;
class QWidget;

namespace velkaro::editor {

enum class MessageIcon { None, Information, Warning, Error };

// A file dialog request. Filters are Qt filter texts, such as
// "zvk Files: (*.zvk)".
struct FileDialogRequest {
    QString caption;
    QString folder;         // start folder; empty: the dialog's own choice
    QString filter;
    QString defaultSuffix;  // appended to a typed name without one (save only)
    QString fileName{};     // the name the dialog starts with (save only); empty: none
};

class EditorServices {
public:
    virtual ~EditorServices() = default;

    // A box with Yes and No; true for Yes.
    virtual bool askQuestion(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) = 0;
    // A box with OK only.
    virtual void showMessage(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) = 0;

    // The editor's confirmations: caption "Warning", Yes and No, warning icon.
    bool askWarning(QWidget* parent, const QString& text) {
        return askQuestion(parent, QStringLiteral("Warning"), text, MessageIcon::Warning);
    }
    // The editor's refusals: caption "Error", OK, error icon.
    void showError(QWidget* parent, const QString& text) {
        showMessage(parent, QStringLiteral("Error"), text, MessageIcon::Error);
    }

    // The chosen path, or an empty text when the user cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;

    // The folder where configurations are saved by default: the user's
    // configs folder, made when missing as the runtime makes it, so that a
    // save dialog opens in it.
    virtual QString configurationFolder() = 0;

    virtual HelpService& help() = 0;

    // Whether the title of the window in front can be read on this desktop
    // (X11); where it cannot, windows hide what would pick a title.
    virtual bool canReadForegroundTitle() = 0;
    // The title of the window in front; nothing when no window is in front.
    virtual std::optional<QString> foregroundWindowTitle() = 0;
};

}  // namespace velkaro::editor
