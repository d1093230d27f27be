/*
 * The editor's main window: a games list, a binding-group list, an errors list and the tab control
 * with the editor pages, placed from a template in dialog units and rescaled when the window
 * resizes. The window holds the games and tracks a current game and a current group by name;
 * RefreshAll pushes both into the lists and the pages, under m_refreshing so the lists' selection
 * signals do not feed back. It moves between a no-game state, with the lists disabled and no
 * pages, and a game state, which creates the pages once; the pages are detached before they or the
 * games are deleted.
 */
#include "editor/main/CVelkaroEditorDlgg.h"

#include "editor/main/CGameTabCtrl.h"
#include "editor/main/FlagScope.h"
#include "editor/main/ListRows.h"
#include "editor/main/MainControlIds.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/CGameInfoDlg.h"
#include "editor/pages/EditorPages.h"
#include "editor/pages/PageLists.h"
#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"
#include "gui/ImageButtons.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>

namespace velkaro::editor {
namespace {

// The window as it is laid down, in dialog units.
constexpr int kTemplateWidth = 564;
// 564 by 315 dialog units; DialogUnits turns them into pixels for the window's font.
constexpr int kTemplateHeight = 315;

// A page list whose columns share the list's width; long texts are elided.
QTreeWidget* makeReportList(QWidget* parent, const QStringList& columns) {
    QTreeWidget* list = makePageList(parent, columns);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// Rows are removed from the end and appended at the end, so existing items are reused: from 5 rows
// to 3 the last two go, from 3 to 5 two empty items are added.
void setRowCount(QTreeWidget* list, int rows) {
    while (list->topLevelItemCount() > rows) delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    while (list->topLevelItemCount() < rows) list->addTopLevelItem(new QTreeWidgetItem());
}

void setCellText(QTreeWidgetItem* item, int column, const QString& text) {
    // The text is set only when it differs, so unchanged cells cause no item change.
    if (item->text(column) != text) item->setText(column, text);
}

}  // namespace

CVelkaroEditorDlgg::CVelkaroEditorDlgg(EditorServices& services, bool devMode, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_devMode(devMode) {
    setObjectName(QStringLiteral("VelkaroEditor"));
    setWindowTitle(QStringLiteral("Velkaro\u2122 Editor ALPHA"));
    // The controls must exist before enterNoGameState, which disables them and empties the group
    // list.
    buildControls();
    buildMenus();
    enterNoGameState();
}

CVelkaroEditorDlgg::~CVelkaroEditorDlgg() {
    // The pages go before the games they show.
    detachPages();
    // After detaching, the pages are deleted while m_games still holds the games; the games go
    // last.
    m_tabs->DeletePages();
    m_currentGame = nullptr;
    m_games.clear();
}

void CVelkaroEditorDlgg::buildControls() {
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    const DialogUnits units(font());

    m_gamesLabel = identify(new QLabel(QStringLiteral("Games"), m_client), "gamesLabel", kStaticControlId);
    m_newGame = identify(makeImageButton(ButtonPicture::Add, QStringLiteral("Create a new game configuration"), m_client),
                         "newGame", kIdNewGame);
    m_deleteGame = identify(makeImageButton(ButtonPicture::Delete, QStringLiteral("Delete the selected game."), m_client),
                            "deleteGame", kIdDeleteGame);
    m_gamesList = identify(makeReportList(m_client, {QStringLiteral("Name"), QStringLiteral("Mode")}), "gamesList",
                           kIdGamesList);
    m_groupsLabel = identify(new QLabel(QStringLiteral("Binding Groups"), m_client), "bindingGroupsLabel",
                             kStaticControlId);
    m_newGroup = identify(makeImageButton(ButtonPicture::Add, QStringLiteral("Create a new binding group."), m_client),
                          "newBindingGroup", kIdNewBindingGroup);
    m_deleteGroup =
        identify(makeImageButton(ButtonPicture::Delete, QStringLiteral("Delete the selected binding group."), m_client),
                 "deleteBindingGroup", kIdDeleteBindingGroup);
    m_groupList = identify(makeReportList(m_client, {QStringLiteral("Name"), QStringLiteral("Enabled")}),
                           "bindingGroupList", kIdBindingGroupList);
    m_errorsLabel = identify(new QLabel(QStringLiteral("Errors"), m_client), "errorsLabel", kStaticControlId);
    m_errorsList = identify(new QListWidget(m_client), "errorsList", kIdErrorsList);
    m_errorsList->setSortingEnabled(true);
    m_errorsList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tabs = identify(new CGameTabCtrl(m_client), "tabs", kIdTabControl);
    // One tab per editor page; createPages later adds the pages in the same index order.
    for (int tab = 0; tab < kEditorTabCount; ++tab) {
        static const char* const kCaptions[] = {"Game Info", "Mouse Pointer", "Joystick", "Bindings"};
        m_tabs->insertTab(QString::fromLatin1(kCaptions[tab]), CGameTabCtrl::tabDescription(tab));
    }

    // Labels get the room up to the buttons beside them, whatever the font.
    using S = Share;
    m_layout.setRecordedSize(units.size(kTemplateWidth, kTemplateHeight));
    m_layout.add(m_gamesLabel, units.rect(7, 10, 128, 8));
    m_layout.add(m_newGame, units.rect(138, 7, 14, 12));
    m_layout.add(m_deleteGame, units.rect(153, 7, 14, 12));
    m_layout.add(m_gamesList, units.rect(7, 21, 160, 103), {S::None, S::None, S::None, S::Half});
    m_layout.add(m_groupsLabel, units.rect(7, 136, 128, 8), {S::None, S::Half, S::None, S::None});
    m_layout.add(m_newGroup, units.rect(138, 133, 14, 12), {S::None, S::Half, S::None, S::None});
    m_layout.add(m_deleteGroup, units.rect(153, 133, 14, 12), {S::None, S::Half, S::None, S::None});
    m_layout.add(m_groupList, units.rect(7, 147, 160, 78), {S::None, S::Half, S::None, S::Half});
    m_layout.add(m_errorsLabel, units.rect(7, 231, 128, 8), {S::None, S::Full, S::None, S::None});
    m_layout.add(m_errorsList, units.rect(7, 242, 160, 66), {S::None, S::Full, S::None, S::None});
    m_layout.add(m_tabs, units.rect(175, 7, 382, 301), {S::None, S::None, S::Full, S::Full});

    // The name columns get 68% and 75% of the list's template width; if units.x(160) gives 240
    // pixels, they are 163 and 180 pixels wide.
    const int listWidth = units.x(160);
    m_gamesList->setColumnWidth(0, listWidth * 68 / 100);
    m_groupList->setColumnWidth(0, listWidth * 75 / 100);

    // The central widget's resize events reach eventFilter, which re-applies the layout through
    // OnSize.
    m_client->installEventFilter(this);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    const QSize templateSize = m_layout.recordedSize();
    // The window starts at the template size but never below the minimum size.
    resize(std::max(templateSize.width(), kMinimumWidth), std::max(templateSize.height(), kMinimumHeight));

    connect(m_newGame, &QToolButton::clicked, this, &CVelkaroEditorDlgg::OnNewGame);
    connect(m_deleteGame, &QToolButton::clicked, this, &CVelkaroEditorDlgg::OnDeleteGame);
    connect(m_newGroup, &QToolButton::clicked, this, &CVelkaroEditorDlgg::OnNewBindingGroup);
    connect(m_deleteGroup, &QToolButton::clicked, this, &CVelkaroEditorDlgg::OnDeleteBindingGroup);
    // Selection changes made while RefreshAll runs are ignored; otherwise the selected row goes to
    // the click handlers, -1 when nothing is selected.
    connect(m_gamesList, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_refreshing) OnGameListClick(selectedRow(m_gamesList));
    });
    connect(m_groupList, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_refreshing) OnBindingGroupListClick(selectedRow(m_groupList));
    });
    // The handler gets the row of the item that was double-clicked.
    connect(m_groupList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OnBindingGroupListDblClick(m_groupList->indexOfTopLevelItem(item)); });
}

void CVelkaroEditorDlgg::buildMenus() {
    struct Command {
        const char* menu;
        const char* caption;
        const char* name;
        int id;
        QKeySequence keys;
        void (CVelkaroEditorDlgg::*run)();
    };
    // Each id goes on its action as the control-id property. Entries of one menu must stay next to
    // each other, since a new menu opens whenever the menu name changes; a null caption makes a
    // separator.
    const Command commands[] = {
        {"File", "New", "fileNew", 32771, QKeySequence(Qt::CTRL | Qt::Key_N), &CVelkaroEditorDlgg::OnFileNew},
        {"File", "Open", "fileOpen", 32772, QKeySequence(Qt::CTRL | Qt::Key_O), &CVelkaroEditorDlgg::OnFileOpen},
        {"File", "Save", "fileSave", 32773, QKeySequence(Qt::CTRL | Qt::Key_S), nullptr},
        {"File", "Save As", "fileSaveAs", 32774, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), nullptr},
        {"File", nullptr, nullptr, 0, {}, nullptr},
        {"File", "Quit", "fileQuit", 32775, QKeySequence(Qt::CTRL | Qt::Key_Q), &CVelkaroEditorDlgg::OnFileQuit},
        {"Edit", "Duplicate Game", "editDuplicateGame", 32776, {}, &CVelkaroEditorDlgg::OnEditDuplicateGame},
        {"Help", "About", "helpAbout", 32777, {}, &CVelkaroEditorDlgg::OnAppAbout},
        {"Help", "Velkaro Help", "helpContents", 32778, {}, &CVelkaroEditorDlgg::OnHelpContents},
    };
    QMenu* menu = nullptr;
    QString menuName;
    for (const Command& command : commands) {
        const QString name = QString::fromLatin1(command.menu);
        if (name != menuName) {
            menu = menuBar()->addMenu(name);
            menu->setObjectName(QStringLiteral("menu") + name);
            menuName = name;
        }
        if (!command.caption) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(command.caption));
        action->setObjectName(QString::fromLatin1(command.name));
        action->setProperty(kControlIdProperty, command.id);
        action->setShortcut(command.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The two save commands have no member pointer in the table; a lambda calls them, and id
        // 32773 tells Save from Save As.
        if (command.run) {
            connect(action, &QAction::triggered, this, command.run);
        } else if (command.id == 32773) {
            connect(action, &QAction::triggered, this, [this] { OnFileSave(); });
        } else {
            connect(action, &QAction::triggered, this, [this] { OnFileSaveAs(); });
        }
    }

    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("contextHelp"));
    // Added to the window rather than to a menu, so F1 works anywhere in the window without a menu
    // entry.
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, &CVelkaroEditorDlgg::OnHelpInfo);
    addAction(help);
}

// ---- context

std::vector<EditorGame*> CVelkaroEditorDlgg::games() const {
    // Plain pointers into m_games; the window keeps holding the games.
    std::vector<EditorGame*> list;
    list.reserve(m_games.size());
    for (const auto& game : m_games) list.push_back(game.get());
    return list;
}

void CVelkaroEditorDlgg::setCurrentGame(EditorGame* game) {
    // A game the window does not hold is ignored and the current game stays.
    if (gameIndex(game) >= 0) m_currentGame = game;
}

int CVelkaroEditorDlgg::gameIndex(const EditorGame* game) const {
    for (size_t i = 0; i < m_games.size(); ++i) {
        if (m_games[i].get() == game) return static_cast<int>(i);
    }
    return -1;
}

// EditorTab values are tab indexes; the result is null before the pages exist.
EditorPage* CVelkaroEditorDlgg::page(EditorTab tab) const { return m_tabs->page(static_cast<int>(tab)); }

CGameInfoDlg* CVelkaroEditorDlgg::gameInfoPage() const {
    // Null when there are no pages or the first page is not a CGameInfoDlg.
    return dynamic_cast<CGameInfoDlg*>(page(EditorTab::GameInfo));
}

void CVelkaroEditorDlgg::CheckJoystickConfig(CZVKCondition* condition) {
    // The offer and its configuration dialog open over the page the user is
    // on, and that page stays in front: the user goes on where they were
    // (the Bindings page marks its binding and the new condition again).
    if (auto* offer = dynamic_cast<JoystickConfigOffer*>(page(EditorTab::Joystick))) {
        offer->OfferJoystickConfig(condition);
    }
}

// ---- refresh

void CVelkaroEditorDlgg::RefreshAll() {
    // Without a game there is nothing to show, and a nested call made while a refresh runs returns
    // at once.
    if (!m_currentGame || m_refreshing) return;
    FlagScope refreshing(m_refreshing);

    if (CGameInfoDlg* info = gameInfoPage()) info->SetGame(m_currentGame);

    syncGameRows();
    // The game rows follow m_games by index, so the current game's index is its row.
    selectGameRow(gameIndex(m_currentGame));

    // The current group is kept by name; a game without it falls back to
    // the default group, or to its first group when it has no default.
    const EditorGame::GroupMap groups = m_currentGame->getBindingGroups();
    if (!groups.count(m_currentGroup)) {
        // With groups "" and "Menu" and the current group gone, the result is ""; with only "Menu"
        // and "Race" it is "Menu", the first in map order; with no groups it is "".
        m_currentGroup = groups.empty() || groups.count("") ? std::string() : groups.begin()->first;
    }
    syncGroupRows();
    // The row is found by the stored exact name, not by the shown text.
    selectGroupRow(groupRowOf(m_currentGroup));

    // The Game Info page got the game above; the other three pages get the game and the group.
    for (const EditorTab tab : {EditorTab::MousePointer, EditorTab::Joystick, EditorTab::Bindings}) {
        if (EditorPage* shown = page(tab)) shown->SetGroup(m_currentGame, m_currentGroup);
    }
}

void CVelkaroEditorDlgg::syncGameRows() {
    // Blocking signals keeps these row changes from reaching the selection handlers, also when
    // called outside RefreshAll.
    const QSignalBlocker blocker(m_gamesList);
    setRowCount(m_gamesList, static_cast<int>(m_games.size()));
    for (size_t i = 0; i < m_games.size(); ++i) {
        const GameListRow row = gameListRow(*m_games[i]);
        QTreeWidgetItem* item = m_gamesList->topLevelItem(static_cast<int>(i));
        setCellText(item, 0, QString::fromStdString(row.name));
        setCellText(item, 1, QString::fromStdString(row.mode));
    }
}

void CVelkaroEditorDlgg::syncGroupRows() {
    const QSignalBlocker blocker(m_groupList);
    if (!m_currentGame) {
        setRowCount(m_groupList, 0);
        return;
    }
    const EditorGame::GroupMap groups = m_currentGame->getBindingGroups();
    setRowCount(m_groupList, static_cast<int>(groups.size()));
    int row = 0;
    for (const auto& [name, enabled] : groups) {
        QTreeWidgetItem* item = m_groupList->topLevelItem(row++);
        // The exact name rides along with the row; the shown text may differ
        // from it where the name is not valid UTF-8.
        item->setData(0, Qt::UserRole, QByteArray::fromStdString(name));
        setCellText(item, 0, QString::fromStdString(name));
        setCellText(item, 1, QString::fromStdString(enabled));
    }
}

void CVelkaroEditorDlgg::selectGameRow(int row) {
    const QSignalBlocker blocker(m_gamesList);
    QTreeWidgetItem* item = m_gamesList->topLevelItem(row);
    // A row of -1 gives a null item, which clears the current item.
    m_gamesList->setCurrentItem(item);
    if (item) item->setSelected(true);
}

void CVelkaroEditorDlgg::selectGroupRow(int row) {
    const QSignalBlocker blocker(m_groupList);
    QTreeWidgetItem* item = m_groupList->topLevelItem(row);
    m_groupList->setCurrentItem(item);
    if (item) item->setSelected(true);
}

int CVelkaroEditorDlgg::groupRowOf(const std::string& group) const {
    for (int row = 0; row < m_groupList->topLevelItemCount(); ++row) {
        // Names are compared byte for byte with the UserRole data, so names that are not valid
        // UTF-8 still match.
        if (groupNameAt(row) == group) return row;
    }
    return -1;
}

std::string CVelkaroEditorDlgg::groupNameAt(int row) const {
    const QTreeWidgetItem* item = m_groupList->topLevelItem(row);
    // A row without an item gives an empty name.
    return item ? item->data(0, Qt::UserRole).toByteArray().toStdString() : std::string();
}

int CVelkaroEditorDlgg::selectedRow(QTreeWidget* list) const {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // Only the first selected item counts.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.constFirst());
}

void CVelkaroEditorDlgg::OnGameListClick(int row) {
    if (row < 0 || row >= static_cast<int>(m_games.size())) {
        // A click beside the rows keeps the current game highlighted.
        selectGameRow(gameIndex(m_currentGame));
        return;
    }
    EditorGame* game = m_games[static_cast<size_t>(row)].get();
    // Choosing the current game again does nothing, so the pages are not refreshed.
    if (game == m_currentGame) return;
    m_currentGame = game;
    RefreshAll();
}

void CVelkaroEditorDlgg::OnBindingGroupListClick(int row) {
    if (row < 0 || row >= m_groupList->topLevelItemCount()) {
        selectGroupRow(groupRowOf(m_currentGroup));
        return;
    }
    // The group is taken even when it is already current, so the click always refreshes; focus
    // returns to the list after the pages have been set.
    m_currentGroup = groupNameAt(row);
    RefreshAll();
    m_groupList->setFocus();
}

// ---- states and pages

void CVelkaroEditorDlgg::enterGameState() {
    for (QWidget* control : {static_cast<QWidget*>(m_gamesList), static_cast<QWidget*>(m_groupList),
                             static_cast<QWidget*>(m_deleteGame), static_cast<QWidget*>(m_newGroup),
                             static_cast<QWidget*>(m_deleteGroup)}) {
        control->setEnabled(true);
    }
    // Pages are created only the first time; later calls leave them as they are.
    if (!m_tabs->hasPages()) createPages();
}

void CVelkaroEditorDlgg::enterNoGameState() {
    // The pages are detached before m_currentGame is cleared and before they are deleted.
    detachPages();
    m_currentGame = nullptr;
    for (QWidget* control : {static_cast<QWidget*>(m_gamesList), static_cast<QWidget*>(m_groupList),
                             static_cast<QWidget*>(m_deleteGame), static_cast<QWidget*>(m_newGroup),
                             static_cast<QWidget*>(m_deleteGroup)}) {
        control->setEnabled(false);
    }
    m_tabs->DeletePages();
    // With no current game this empties the group list; the games list keeps its rows.
    syncGroupRows();
}

void CVelkaroEditorDlgg::detachPages() {
    for (int tab = 0; tab < kEditorTabCount; ++tab) {
        // A null game and an empty group detach each page from the game data.
        if (EditorPage* shown = m_tabs->page(tab)) shown->SetGroup(nullptr, std::string());
    }
}

void CVelkaroEditorDlgg::createPages() {
    for (int tab = 0; tab < kEditorTabCount; ++tab) {
        // Each page gets the window as its context and is handed to the tab control, which parents
        // and owns it from then on.
        m_tabs->AddPage(createEditorPage(static_cast<EditorTab>(tab), *this, m_tabs).release());
    }
    // Shows the page of whichever tab is selected, which may have been chosen while there were no
    // pages.
    m_tabs->ShowCurrentPage();
}

// ---- window

void CVelkaroEditorDlgg::OnSize() {
    m_layout.apply(m_client->size());
    // Without a game the pages are not resized here.
    if (m_currentGame) m_tabs->ResizePages();
}

bool CVelkaroEditorDlgg::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the central widget count; every event still goes on to the normal handling.
    if (watched == m_client && event->type() == QEvent::Resize) OnSize();
    return QMainWindow::eventFilter(watched, event);
}

void CVelkaroEditorDlgg::keyPressEvent(QKeyEvent* event) {
    // Escape never closes the editor.
    if (event->key() == Qt::Key_Escape) {
        // The key is taken here and never reaches the window's default handling.
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CVelkaroEditorDlgg::closeEvent(QCloseEvent* event) {
    // The save question may run a save dialog; a second close request
    // meanwhile is refused.
    if (m_closing) {
        event->ignore();
        return;
    }
    // m_closing stays set while askSaveFirst runs, which may open a save dialog with its own event
    // loop.
    const FlagScope closing(m_closing);
    // When askSaveFirst returns false the window stays open.
    if (!askSaveFirst()) {
        event->ignore();
        return;
    }
    // In dev mode the log file is written only for a close that goes ahead.
    if (m_devMode) WriteLogFile();
    event->accept();
}

}  // namespace velkaro::editor
