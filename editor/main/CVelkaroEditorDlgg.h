// The editor's main window: the games of the open configuration file and
// the binding groups of the current game on the left, the tab control with
// the pages of the current game on the right, and the File, Edit and Help
// menus. It owns the games and is the EditorContext of every page and
// dialog.
//
// Its commands live in files of their own: file commands and the trace log
// (CVelkaroEditorDlggFiles.cpp), games and binding groups
// (CVelkaroEditorDlggGroups.cpp), help and about (CVelkaroEditorDlggHelp.cpp).
#pragma once

#include "editor/main/EditorContext.h"
#include "editor/main/EditorPage.h"
#include "gui/AnchoredLayout.h"

#include <QMainWindow>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QToolButton;
class QTreeWidget;

namespace velkaro::editor {

class CGameInfoDlg;
class CGameTabCtrl;

class CVelkaroEditorDlgg : public QMainWindow, public EditorContext {
    Q_OBJECT

public:
    CVelkaroEditorDlgg(EditorServices& services, bool devMode, QWidget* parent = nullptr);
    ~CVelkaroEditorDlgg() override;

    // ---- EditorContext
    std::vector<EditorGame*> games() const override;
    EditorGame* currentGame() const override { return m_currentGame; }
    void setCurrentGame(EditorGame* game) override;
    std::string currentGroup() const override { return m_currentGroup; }
    void setCurrentGroup(const std::string& group) override { m_currentGroup = group; }
    void appendTrace(const std::string& line) override { m_traceLines.push_back(line); }
    const std::vector<std::string>& traceLines() const override { return m_traceLines; }
    void RefreshAll() override;
    void CheckJoystickConfig(CZVKCondition* condition) override;
    QTreeWidget* gamesListWidget() override { return m_gamesList; }
    QTreeWidget* bindingGroupListWidget() override { return m_groupList; }
    EditorServices& services() override { return m_services; }

    // ---- file commands
    void OnFileNew();
    void OnFileOpen();
    // True when the file was written.
    bool OnFileSave();
    bool OnFileSaveAs();
    // Asks the save question and closes the window.
    void OnFileQuit();
    // Replaces the open games with the games of the file. A file that cannot
    // be read is reported and changes nothing. True when it was read.
    bool LoadConfigFile(const QString& path);
    // Writes the trace lines to log.txt in the working folder.
    void WriteLogFile();
    // A signal asked the editor to end (a logout, a kill): it ends at once
    // with status 0 and asks nothing, since nobody may be there to answer;
    // what was not saved is not saved. In developer mode the trace log is
    // written first, as Quit writes it. Runs from the event loop, so never
    // inside a save: a save writes its temporary file and renames it over
    // the file without returning to the event loop, so one under way has
    // completed and left nothing beside the file.
    [[noreturn]] void endWithoutQuestion();
    const QString& filePath() const { return m_filePath; }
    bool devMode() const { return m_devMode; }

    // ---- games and binding groups
    void OnNewGame();
    void OnDeleteGame();
    void OnEditDuplicateGame();
    void OnNewBindingGroup();
    void OnBindingGroupListDblClick(int row);
    void OnDeleteBindingGroup();
    void OnGameListClick(int row);
    void OnBindingGroupListClick(int row);

    // ---- help
    // F1: the topic of the control with the focus, else the contents.
    void OnHelpInfo();
    void OnHelpContents();
    void OnAppAbout();

    // ---- pages
    CGameTabCtrl* tabControl() const { return m_tabs; }
    EditorPage* page(EditorTab tab) const;
    CGameInfoDlg* gameInfoPage() const;

    // The window's size limit.
    static constexpr int kMinimumWidth = 800;
    static constexpr int kMinimumHeight = 640;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void OnSize();

    // The save question of Open, New and Quit: true when the command may go
    // on (No, or Yes and the file was saved).
    bool askSaveFirst();
    // Where Open starts: the folder of the file last opened or saved while
    // it exists, else the user's configs folder, where Save As starts.
    QString openFolder();
    // Applies the Game Information page and writes every game to the path.
    bool writeGames(const QString& path);
    void applyGameInfo();

    // Pages exist and the game controls are enabled.
    void enterGameState();
    // No game: controls disabled, pages destroyed, no current game.
    void enterNoGameState();
    // Pages let go of the games before the games are deleted.
    void detachPages();
    void createPages();

    void syncGameRows();
    void syncGroupRows();
    void selectGameRow(int row);
    void selectGroupRow(int row);
    int groupRowOf(const std::string& group) const;
    std::string groupNameAt(int row) const;
    int selectedRow(QTreeWidget* list) const;
    int gameIndex(const EditorGame* game) const;

    EditorServices& m_services;
    bool m_devMode;

    std::vector<std::unique_ptr<EditorGame>> m_games;
    EditorGame* m_currentGame = nullptr;
    std::string m_currentGroup;
    QString m_filePath;
    // The folder of the file last opened or saved; New keeps it.
    QString m_lastFileFolder;
    std::vector<std::string> m_traceLines;
    bool m_opening = false;
    bool m_saving = false;
    bool m_refreshing = false;
    bool m_closing = false;

    QWidget* m_client = nullptr;
    AnchoredLayout m_layout;
    QLabel* m_gamesLabel = nullptr;
    QToolButton* m_newGame = nullptr;
    QToolButton* m_deleteGame = nullptr;
    QTreeWidget* m_gamesList = nullptr;
    QLabel* m_groupsLabel = nullptr;
    QToolButton* m_newGroup = nullptr;
    QToolButton* m_deleteGroup = nullptr;
    QTreeWidget* m_groupList = nullptr;
    QLabel* m_errorsLabel = nullptr;
    QListWidget* m_errorsList = nullptr;
    CGameTabCtrl* m_tabs = nullptr;
};

}  // namespace velkaro::editor
