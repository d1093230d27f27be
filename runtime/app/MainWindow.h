// The runtime's main window "Velkaro™ 2": the configuration list with its
// error list, Rescan and Console, the controller-mode radio buttons and the
// preferred-mode buttons (a combo box instead when the window is short), the
// menus, the tray icon and the console window. It owns the runtime's
// controller (RuntimeController.h), whose view it is.
//
// The file actions (ConfigFileActions.h), the preferences dialog
// (PreferencesDialog.h) and the binding sheets (BindingSheetViewer.h) run
// from the menu entries and the list's context entries of fileActions(); a
// double click on a row shows its layout sheet.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "runtime/app/ConfigFileActions.h"
#include "runtime/app/ConfigFolders.h"
#include "runtime/app/RuntimeController.h"
#include "runtime/app/RuntimeView.h"

class BindingSheetViewer;
class ConfigListView;
class ConsoleWindow;
class ControllerSetupWindow;
class HelpService;
class IOHandlerBase;
class MessagePrompter;
class OwnerModalDialogs;
class ProgramLauncher;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class SettingsStore;
class TrayProgramControl;
class TrayService;

class MainWindow : public QMainWindow, public RuntimeView {
    Q_OBJECT

public:
    struct Services {
        SettingsStore& settings;
        MessagePrompter& prompter;
        ProgramLauncher& launcher;
        HelpService& help;
        TrayService& tray;
        TrayProgramControl& trayProgram;
    };

    // The entries of the menus and of the list's context menu for the file
    // actions, the preferences and the binding sheets.
    struct FileActions {
        QAction* newConfig;          // File: New
        QAction* openSelected;       // File: Open Selected
        QAction* openFileLocation;   // File: Open File Location
        QAction* viewBindings;       // File: View Selected Bindings
        QAction* duplicate;          // Edit: Duplicate
        QAction* rename;             // Edit: Rename
        QAction* deleteConfigs;      // Edit: Delete
        QAction* preferences;        // Edit: Preferences
        QAction* launchEditor;       // Tools: Launch Editor
        QAction* runSimple3d;        // Tools: Run Simple3d
        QAction* contextOpen;        // context: Open
        QAction* contextEdit;        // context: Edit
        QAction* contextDuplicate;   // context: Duplicate
        QAction* contextRename;      // context: Rename
        QAction* contextOpenLocation;// context: Open File Location
        QAction* contextDelete;      // context: Delete
        QAction* contextLayout;      // context: View Bindings > Layout
        QAction* contextReadable;    // context: View Bindings > Readable
    };

    // Said at start-up where the desktop has no tray, and when the tray goes
    // while the window is hidden in it.
    static constexpr const char* kNoTrayLine =
        "This desktop has no system tray: Velkaro is minimised instead of hidden (-silent, minimise to tray).";

    MainWindow(Services services, ConfigFolders folders, std::unique_ptr<IOHandlerBase> output,
               RuntimeController::Options options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence: the controller starts (configurations, stored
    // states, preferences, tick), the tray icon appears (a desktop without
    // a tray is said once on standard output), the stored placement is
    // taken, and the start-up check follows from the event loop. The window
    // itself is shown by showAtStart.
    void start();

    // The window after start(): shown; with -silent (`silent`) only the tray
    // icon, or, where the desktop has no tray, the window minimised, so that
    // the program is never invisible.
    void showAtStart(bool silent);

    // The window comes back: from the tray, or when another copy of the
    // program was started.
    // The dialogs open over it come back with it, in front.
    void restoreFromTray();
    // Opens the console window, as its button does when it is closed.
    void showConsole();

    RuntimeController& controller() { return *controller_; }
    ConfigListView& listView() { return *listView_; }
    ConsoleWindow& consoleWindow() { return *consoleWindow_; }
    ControllerSetupWindow& setupWindow() { return *setupWindow_; }
    const FileActions& fileActions() const { return fileActions_; }
    // The row the commands act on (-1: none), and the message shown when
    // there is none.
    int selectedRow() const;
    void showNoSelection(const QString& caption);

    // Edit: Preferences. The dialog, then the setup window shown or hidden,
    // the preferred mode of the record shown and applied, and the
    // preferences saved (which applies them again).
    void runPreferences();
    // View Bindings of the selected row: 1 the layout sheet, 0 the readable.
    void viewSelectedBindings(int style);

    // RuntimeView
    void showPreferredMode(int mode) override;
    void showDeviceMode(bool gamepad) override;
    void setDeviceModeChoiceEnabled(bool enabled) override;
    void showGamepadMode(bool gamepad, int preferredMode) override;
    void showSetupWindow(const QString& text) override;
    void hideSetupWindow() override;
    void showBalloon(const QString& text) override;
    void runModeSwitchBox(int mode, std::function<void(bool switched)> done) override;
    StartupAnswer runStartupDialog(bool trayProgramRunning) override;
    void rememberListPosition() override;
    void restoreListPosition() override;
    QByteArray windowPlacement() const override;
    void closeWindows() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QWidget* buildRightColumn();
    void buildMenus();
    void connectFileActions();
    QAction* addAction(QMenu* menu, const QString& text, const char* name, int id, bool enabled = true);
    void showRowMenu(int row, const QPoint& globalPosition);
    void forceSelected();
    void toggleConsole();
    void showAbout();
    void showHelpForFocus();
    void showErrorLine();
    void updatePreferredModeLayout();
    // Brings the dialogs from `topDialog` down to this window back, in front.
    void bringBackDialogs(QWidget& topDialog);
    // The desktop's tray came or went.
    void trayAvailabilityChanged(bool available);
    // The frame size `window` has, or will have once shown.
    QSize frameSizeOf(const QWidget& window) const;
    // The console opens centred on this window the first time, and wholly
    // on the screen every time.
    void placeConsole();
    // The setup window opens centred on this window, below its menu bar,
    // wholly on the screen.
    void placeSetupWindow();

    Services services_;
    std::unique_ptr<OwnerModalDialogs> ownerModalDialogs_;
    std::unique_ptr<RuntimeController> controller_;
    ConfigListView* listView_ = nullptr;
    QListWidget* errorList_ = nullptr;
    QPushButton* rescanButton_ = nullptr;
    QPushButton* consoleButton_ = nullptr;
    QGroupBox* controllerModeGroup_ = nullptr;
    QRadioButton* motionRadio_ = nullptr;
    QRadioButton* gamepadRadio_ = nullptr;
    QGroupBox* preferredModeGroup_ = nullptr;
    QLabel* preferredModeLabel_ = nullptr;
    QComboBox* preferredModeCombo_ = nullptr;
    std::array<QPushButton*, 5> modeButtons_{};
    QWidget* rightColumn_ = nullptr;
    ControllerSetupWindow* setupWindow_ = nullptr;
    ConsoleWindow* consoleWindow_ = nullptr;
    QAction* forceAction_ = nullptr;
    FileActions fileActions_{};
    std::unique_ptr<ConfigFileActions::Selection> listSelection_;
    std::unique_ptr<ConfigFileActions> configFileActions_;
    std::unique_ptr<BindingSheetViewer> sheetViewer_;
    bool consoleShown_ = false;
    bool consoleShownBeforeMinimise_ = false;
    bool consolePlaced_ = false;
    bool windowsClosed_ = false;
};
