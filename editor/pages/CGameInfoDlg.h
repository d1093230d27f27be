// The Game Information page ("Game Info" tab): the header of the current
// game (names, description, version, schema version, Steam AppID, game type
// and mode, executable names, window-title matches and three flags). It
// works on the live game: a change is applied at once (ApplyChanges) when an
// edit box loses the focus, a list selection is made or a check box is
// clicked, and the list buttons change the game directly. A refresh only
// rewrites what differs, so the control that takes the focus keeps its
// cursor and selection.
#pragma once

#include "editor/main/EditorPage.h"
#include "gui/AnchoredLayout.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;
class NumberTextField;

namespace velkaro::editor {

class CGameInfoDlg : public EditorPage {
    Q_OBJECT

public:
    CGameInfoDlg(EditorContext& context, QWidget* parent);

    // Shows the game (null: shows nothing and lets go of the game).
    void SetGame(EditorGame* game);
    void SetGroup(EditorGame* game, const std::string& group) override { SetGame(game); }
    // Writes every control into the game, then refreshes the main window.
    void ApplyChanges();
    EditorGame* game() const { return m_game; }

    // List commands (also bound to the buttons and double clicks).
    void OnNewWindowTitle();
    void OnDeleteWindowTitle();
    void OnEditWindowTitle(int row);
    void OnNewExeName();
    void OnDeleteExeName();
    void OnEditExeName(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class ListKind { WindowTitles, ExeNames };

    void buildControls();
    void newListEntry(ListKind kind);
    void editListEntry(ListKind kind, int row);
    void deleteListEntry(ListKind kind);
    // The game's list rebuilt from the rows, in order.
    void storeList(ListKind kind);
    QListWidget* list(ListKind kind) const;

    EditorGame* m_game = nullptr;
    AnchoredLayout m_layout;

    QLineEdit* m_fullName = nullptr;
    QLineEdit* m_author = nullptr;
    QPlainTextEdit* m_description = nullptr;
    NumberTextField* m_version = nullptr;
    QComboBox* m_schemaVersion = nullptr;
    QLineEdit* m_steamAppId = nullptr;
    QComboBox* m_gameType = nullptr;
    QComboBox* m_gameMode = nullptr;
    QListWidget* m_exeNames = nullptr;
    QToolButton* m_newExeName = nullptr;
    QToolButton* m_deleteExeName = nullptr;
    QListWidget* m_windowTitles = nullptr;
    QToolButton* m_newWindowTitle = nullptr;
    QToolButton* m_deleteWindowTitle = nullptr;
    QCheckBox* m_alternate = nullptr;
    QCheckBox* m_globalDisabled = nullptr;
    QCheckBox* m_invisible = nullptr;
};

}  // namespace velkaro::editor
