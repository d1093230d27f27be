/*
 * Implements EditorServices with Qt widgets. Messages are modal QMessageBox dialogs showing plain
 * text, and file choices go through QFileDialog. The configuration folder is made when missing
 * before its path is returned, and the foreground title comes from the window system when one was
 * given. No state is kept beyond the two references handed to the constructor.
 */
#include "editor/main/QtEditorServices.h"

#include "gui/UserFolders.h"
#include "platform/os/WindowSystem.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <filesystem>

namespace velkaro::editor {
namespace {

// Error shows as QMessageBox's Critical icon; None, or any value not listed, falls through to
// NoIcon.
QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Titles are read into a buffer of 260 characters.
constexpr int kMaxTitleLength = 259;

}  // namespace

QtEditorServices::QtEditorServices(HelpService& help, velkaro::os::IWindowSystem* windowSystem)
    : help_(help), windowSystem_(windowSystem) {}

bool QtEditorServices::askQuestion(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) {
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Plain text, so that a name containing "<" or "&" shows as typed and is not read as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    // Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtEditorServices::showMessage(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) {
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtEditorServices::openFileName(QWidget* parent, const FileDialogRequest& request) {
    return QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filter);
}

QString QtEditorServices::saveFileName(QWidget* parent, const FileDialogRequest& request) {
    // A folder that does not exist would be taken for a file name in its
    // parent folder; the dialog then starts where it chooses instead.
    const QString folder = QFileInfo(request.folder).isDir() ? request.folder : QString();
    QFileDialog dialog(parent, request.caption, folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    // Cancel, or an accepted dialog with no selection, gives an empty string, which callers read
    // as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString QtEditorServices::configurationFolder() {
    const std::filesystem::path userFolder = standardUserFolder();
    const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
    // Makes the user folders when missing and passes the template path under
    // configuration_resources next to the executable, before returning the configs path.
    makeUserFolders(userFolder, programFolder / "configuration_resources" / "zvk_template.zvk");
    return QString::fromStdString((userFolder / "configs").string());
}

std::optional<QString> QtEditorServices::foregroundWindowTitle() {
    if (!windowSystem_) return std::nullopt;
    const velkaro::os::WindowId window = windowSystem_->foregroundWindow();
    // Window id 0 stands for no window in front, so nothing is returned rather than an empty
    // title.
    if (window == 0) return std::nullopt;
    // At most 259 characters are kept, one less than the 260-character buffer noted above.
    return QString::fromStdString(windowSystem_->windowTitle(window)).left(kMaxTitleLength);
}

}  // namespace velkaro::editor
