// The main window's menus, the list's context menu, help and the about box.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

#include "gui/ControlIdentity.h"
#include "gui/HelpService.h"
#include "gui/ProgramLauncher.h"
#include "runtime/app/AboutBox.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/ConfigListView.h"
#include "runtime/app/MainWindow.h"
#include "runtime/app/ProgramVersion.h"

namespace {

// The Help menu's tutorials: help pages of their own.
struct Tutorial {
    // text is the menu entry, name and id tag the action, and page is the help topic passed to
    // showTopic.
    const char* text;
    const char* name;
    int id;
    const char* page;
};
// Entries appear in the Help menu below its separator, in this order.
const Tutorial kTutorials[] = {
    {"Basic Axis Setup", "basicAxisSetupTutorial", 32800, "Velkaro_Tutorial_Basic_Axis_Setup.htm"},
    {"FPS View Modes", "fpsViewModesTutorial", 32804, "Velkaro_Tutorial_FPS_View_Modes.htm"},
    {"FPS Tutorial", "fpsTutorial", 32798, "Velkaro_Tutorial_FPS.htm"},
    {"Grids", "gridsTutorial", 32801, "Velkaro_Tutorial_Grids.htm"},
};

// Adds a titled menu to the bar and tags it with an object name and the static control id,
// returning the new menu.
QMenu* menu(QMenuBar* bar, const QString& title, const char* name)
{
    return identify(bar->addMenu(title), name, kStaticControlId);
}

// True for the container itself or any descendant of it. A null widget (no focus anywhere) is
// never within, so F1 then falls through to the help contents.
bool isWithin(const QWidget* widget, const QWidget* container)
{
    return widget != nullptr && (widget == container || container->isAncestorOf(widget));
}

}  // namespace

// With a menu, the action is owned by that menu and appended to it. With nullptr, it is owned by
// the window and added to no menu, so the context entries outlive each popup they are placed in.
// Every action gets an object name and a control id property.
QAction* MainWindow::addAction(QMenu* menu, const QString& text, const char* name, int id, bool enabled)
{
    auto* action = new QAction(text, menu != nullptr ? static_cast<QObject*>(menu) : this);
    if (menu != nullptr)
        menu->addAction(action);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty(kControlIdProperty, id);
    action->setEnabled(enabled);
    return action;
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    setControlIdentity(bar, "mainMenu", kStaticControlId);

    QMenu* file = menu(bar, QStringLiteral("&File"), "fileMenu");
    // The entries created with enabled set to false stay greyed until connectFileActions binds
    // them. Force Selected, Exit and the Help entries are connected here and start enabled.
    fileActions_.newConfig = addAction(file, QStringLiteral("New"), "newAction", 32805, false);
    fileActions_.openSelected = addAction(file, QStringLiteral("Open Selected"), "openSelectedAction", 32779, false);
    fileActions_.openFileLocation =
        addAction(file, QStringLiteral("Open File Location"), "openFileLocationAction", 32783, false);
    // Force Selected goes straight to forceSelected, which reports a missing selection with an
    // error prompt instead of acting.
    forceAction_ = addAction(file, QStringLiteral("Force Selected"), "forceSelectedAction", 32782);
    connect(forceAction_, &QAction::triggered, this, &MainWindow::forceSelected);
    fileActions_.viewBindings =
        addAction(file, QStringLiteral("View Selected Bindings"), "viewSelectedBindingsAction", 32789, false);
    file->addSeparator();
    QAction* exit = addAction(file, QStringLiteral("Exit"), "exitAction", 32778);
    // Exit takes the same path as the tray's exit, through the controller's close sequence, rather
    // than closing the window directly.
    connect(exit, &QAction::triggered, this, [this]() { controller_->closeProgram(); });

    QMenu* edit = menu(bar, QStringLiteral("&Edit"), "editMenu");
    fileActions_.duplicate = addAction(edit, QStringLiteral("Duplicate"), "duplicateAction", 32780, false);
    fileActions_.rename = addAction(edit, QStringLiteral("Rename"), "renameAction", 32781, false);
    fileActions_.deleteConfigs = addAction(edit, QStringLiteral("Delete"), "deleteAction", 32786, false);
    edit->addSeparator();
    fileActions_.preferences = addAction(edit, QStringLiteral("Preferences"), "preferencesAction", 32803, false);

    QMenu* tools = menu(bar, QStringLiteral("&Tools"), "toolsMenu");
    fileActions_.launchEditor = addAction(tools, QStringLiteral("Launch Editor"), "launchEditorAction", 32810, false);
    fileActions_.runSimple3d = addAction(tools, QStringLiteral("Run Simple3d"), "runSimple3dAction", 32788, false);

    QMenu* help = menu(bar, QStringLiteral("&Help"), "helpMenu");
    connect(addAction(help, QStringLiteral("About"), "aboutAction", 32777), &QAction::triggered, this,
            &MainWindow::showAbout);
    connect(addAction(help, QStringLiteral("Launch Help"), "launchHelpAction", 32809), &QAction::triggered, this,
            [this]() { services_.help.showContents(); });
    connect(addAction(help, QStringLiteral("Forums"), "forumsAction", 32802), &QAction::triggered, this,
            [this]() { services_.launcher.openUrl(QUrl(QStringLiteral(VELKARO_FORUMS_URL))); });
    help->addSeparator();
    for (const Tutorial& tutorial : kTutorials) {
        // The page is copied into each lambda, so every tutorial entry opens its own topic after
        // the loop's strings are gone.
        const QString page = QString::fromLatin1(tutorial.page);
        connect(addAction(help, QString::fromLatin1(tutorial.text), tutorial.name, tutorial.id), &QAction::triggered,
                this, [this, page]() { services_.help.showTopic(page); });
    }

    // The list's context menu has entries of its own for the same
    // operations; the window keeps them, the menu is made at each right click.
    fileActions_.contextOpen = addAction(nullptr, QStringLiteral("Open"), "contextOpenAction", 32771, false);
    fileActions_.contextEdit = addAction(nullptr, QStringLiteral("Edit"), "contextEditAction", 32811, false);
    fileActions_.contextDuplicate =
        addAction(nullptr, QStringLiteral("Duplicate"), "contextDuplicateAction", 32772, false);
    fileActions_.contextRename = addAction(nullptr, QStringLiteral("Rename"), "contextRenameAction", 32773, false);
    fileActions_.contextOpenLocation =
        addAction(nullptr, QStringLiteral("Open File Location"), "contextOpenFileLocationAction", 32776, false);
    fileActions_.contextDelete = addAction(nullptr, QStringLiteral("Delete"), "contextDeleteAction", 32774, false);
    fileActions_.contextLayout = addAction(nullptr, QStringLiteral("Layout"), "contextLayoutAction", 32807, false);
    fileActions_.contextReadable =
        addAction(nullptr, QStringLiteral("Readable"), "contextReadableAction", 32808, false);

    // Window-wide F1 shortcut. Which help page it opens depends on where the keyboard focus is
    // when it fires.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &MainWindow::showHelpForFocus);
}

void MainWindow::showRowMenu(int row, const QPoint& globalPosition)
{
    // The popup lives on the stack and exec blocks until an entry is chosen or the menu is
    // dismissed. The shared context actions are only borrowed from the window, while the Force
    // action and the submenu belong to the popup and go with it.
    QMenu popup(this);
    setControlIdentity(&popup, "listContextMenu", kStaticControlId);
    popup.addAction(fileActions_.contextOpen);
    popup.addAction(fileActions_.contextEdit);
    popup.addAction(fileActions_.contextDuplicate);
    popup.addAction(fileActions_.contextRename);
    QAction* force = addAction(&popup, QStringLiteral("Force"), "contextForceAction", 32775);
    force->setCheckable(true);
    // The tick shows whether the row that was right-clicked is forced. Triggering the entry runs
    // forceSelected, which acts on the selected row.
    force->setChecked(controller_->listModel().isRowForced(row));
    connect(force, &QAction::triggered, this, &MainWindow::forceSelected);
    popup.addAction(fileActions_.contextOpenLocation);
    QMenu* bindings = popup.addMenu(QStringLiteral("View Bindings"));
    setControlIdentity(bindings, "viewBindingsMenu", kStaticControlId);
    bindings->addAction(fileActions_.contextLayout);
    bindings->addAction(fileActions_.contextReadable);
    popup.addSeparator();
    popup.addAction(fileActions_.contextDelete);
    popup.exec(globalPosition);
}

void MainWindow::showAbout()
{
    // Modal about box; the version texts arrive as std::string and are converted for display.
    AboutBox box(QString::fromStdString(programVersionText()), QString::fromStdString(engineVersionText()),
                 services_.launcher, this);
    box.exec();
}

void MainWindow::showHelpForFocus()
{
    // Checked in this order: the list, then the error list, then the five mode buttons. Focus on a
    // child of the list, such as an open editor, still counts as the list. Any other focus,
    // including the mode combo box, opens the help contents.
    const QWidget* focus = QApplication::focusWidget();
    if (isWithin(focus, listView_)) {
        services_.help.showTopic(QStringLiteral("Velkaro_Game_List.htm"));
    } else if (isWithin(focus, errorList_)) {
        services_.help.showTopic(QStringLiteral("Velkaro_Error_List.htm"));
    } else {
        for (const QPushButton* button : modeButtons_) {
            if (isWithin(focus, button)) {
                services_.help.showTopic(QStringLiteral("Velkaro_Preferred_Mode.htm"));
                return;
            }
        }
        services_.help.showContents();
    }
}
