// The main window's file commands: New, Open, Save, Save As, Quit, the
// loading of a file, and the developer trace log.
#include "editor/main/CVelkaroEditorDlgg.h"

#include "editor/main/CGameTabCtrl.h"
#include "editor/main/FlagScope.h"
#include "editor/main/EditorServices.h"
#include "editor/main/SuggestedFileName.h"
#include "editor/main/TraceLog.h"
#include "editor/model/ConfigurationReading.h"
#include "editor/model/EditorGame.h"
#include "editor/model/GameFileWriter.h"
#include "editor/pages/CGameInfoDlg.h"
#include "gui/OutsideWait.h"

#include <QFileInfo>
#include <QTreeWidget>

#include <cstdio>
#include <unistd.h>

namespace velkaro::editor {
namespace {

const QString kZvkFilter = QStringLiteral("zvk Files: (*.zvk)");

// A file nobody may write to, also when the user could override that. A
// folder, pipe or device is no file: the save refuses it and says why.
bool isReadOnlyFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) return false;
    const QFile::Permissions writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !file.isWritable() || (file.permissions() & writable) == 0;
}

}  // namespace

bool CVelkaroEditorDlgg::askSaveFirst() {
    if (m_games.empty()) return true;
    if (!m_services.askWarning(this, QStringLiteral("Do you want to save the ZVK file first? "))) return true;
    // A save that did not happen (cancelled or failed) stops the command.
    return OnFileSave();
}

void CVelkaroEditorDlgg::OnFileNew() {
    if (!askSaveFirst()) return;
    enterNoGameState();
    m_games.clear();
    syncGameRows();
    m_filePath.clear();
}

void CVelkaroEditorDlgg::OnFileOpen() {
    if (m_opening) return;
    const FlagScope busy(m_opening);
    if (!askSaveFirst()) return;
    const QString path = m_services.openFileName(this, {QStringLiteral("Open"), openFolder(), kZvkFilter, QString()});
    if (path.isEmpty()) return;
    LoadConfigFile(path);
}

QString CVelkaroEditorDlgg::openFolder() {
    if (!m_lastFileFolder.isEmpty() && QFileInfo(m_lastFileFolder).isDir()) return m_lastFileFolder;
    return m_services.configurationFolder();
}

bool CVelkaroEditorDlgg::LoadConfigFile(const QString& path) {
    std::vector<std::unique_ptr<EditorGame>> read;
    std::string reason;
    if (!readConfiguration(path.toStdString(), read, reason)) {
        // The games that were open stay, and so does the save path.
        m_services.showError(this, QStringLiteral("The file could not be opened:\n") + path + QStringLiteral("\n\n") +
                                       QString::fromStdString(reason));
        return false;
    }
    enterNoGameState();
    m_games = std::move(read);
    m_filePath = path;
    m_lastFileFolder = QFileInfo(path).absolutePath();
    syncGameRows();
    if (m_games.empty()) return true;

    m_currentGame = m_games.front().get();
    enterGameState();
    RefreshAll();
    m_gamesList->setFocus();
    return true;
}

bool CVelkaroEditorDlgg::OnFileSave() {
    if (m_saving) return false;
    const FlagScope busy(m_saving);
    if (!m_currentGame) {
        m_services.showError(this, QStringLiteral("You must create a game before you can save."));
        return false;
    }
    if (m_filePath.isEmpty()) return OnFileSaveAs();
    if (isReadOnlyFile(m_filePath)) {
        m_services.showError(this, QStringLiteral("This file is read-only.\nPlease select a different file."));
        return OnFileSaveAs();
    }
    return writeGames(m_filePath);
}

bool CVelkaroEditorDlgg::OnFileSaveAs() {
    // In the user's configs folder, where the runtime looks, under a name
    // taken from the current game.
    FileDialogRequest request{QStringLiteral("Save As"), m_services.configurationFolder(), kZvkFilter,
                              QStringLiteral("zvk")};
    if (m_currentGame) request.fileName = suggestedFileName(m_currentGame->getFullName());
    const QString path = m_services.saveFileName(this, request);
    if (path.isEmpty()) return false;
    if (!writeGames(path)) return false;
    m_filePath = path;
    m_lastFileFolder = QFileInfo(path).absolutePath();
    return true;
}

void CVelkaroEditorDlgg::applyGameInfo() {
    if (CGameInfoDlg* info = gameInfoPage()) info->ApplyChanges();
}

bool CVelkaroEditorDlgg::writeGames(const QString& path) {
    // What the Game Information page shows is what is saved, also when its
    // last edit is still in the box that has the focus.
    applyGameInfo();
    std::string error;
    bool saved = false;
    {
        // The editor's own work, however slow the disk: a close deadline
        // never cuts it between the temporary file and its rename.
        OutsideWait::OwnWork ownWork;
        saved = saveGameConfigurationFile(games(), path.toStdString(), error);
    }
    if (!saved) {
        m_services.showError(this, QStringLiteral("The ZVK file could not be saved.\n\n") +
                                       QString::fromStdString(error));
        return false;
    }
    return true;
}

void CVelkaroEditorDlgg::OnFileQuit() { close(); }

void CVelkaroEditorDlgg::WriteLogFile() { writeTraceLog(kTraceLogFile, m_traceLines); }

void CVelkaroEditorDlgg::endWithoutQuestion() {
    if (m_devMode) WriteLogFile();
    std::fflush(nullptr);
    // Nothing more of the editor runs: it keeps no settings, and a question
    // or file dialog that may be open must not lead on to a save or another
    // question once it has gone.
    ::_exit(0);
}

}  // namespace velkaro::editor
