#include "runtime/app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

#include "engine/core/IOHandlerBase.h"
#include "gui/ControlIdentity.h"
#include "gui/MessagePrompter.h"
#include "gui/ToolTips.h"
#include "runtime/app/BindingSheetViewer.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/ConfigListView.h"
#include "runtime/app/ConsoleWindow.h"
#include "runtime/app/ControllerSetupWindow.h"
#include "runtime/app/ModeSwitchBox.h"
#include "runtime/app/OwnerModalDialogs.h"
#include "runtime/app/ProgramIcon.h"
#include "runtime/app/TrayService.h"
#include "runtime/app/TrayWarningDialog.h"
#include "runtime/app/WindowPlacement.h"

namespace {

constexpr int kRightColumnWidth = 230;
// More dialogs than this never stand open on top of each other.
constexpr int kMaxNestedDialogs = 16;

struct ModeButton {
    const char* name;
    int id;
    const char* text;
};
// The five preferred modes, 1 Mouselook .. 5 Akimbo, each with its style.
const ModeButton kModeButtons[] = {
    {"mouselookButton", 1088, "Mouselook\nCompetitive"},
    {"freelookButton", 1090, "Freelook\nCasual"},
    {"dualAnalogButton", 1091, "Dual Analog\nCasual - Competitive"},
    {"hybridButton", 1092, "Hybrid\nCasual - Competitive"},
    {"akimboButton", 1093, "Akimbo\nCasual - Competitive"},
};

}  // namespace

MainWindow::MainWindow(Services services, ConfigFolders folders, std::unique_ptr<IOHandlerBase> output,
                       RuntimeController::Options options, QWidget* parent)
    : QMainWindow(parent), services_(services), ownerModalDialogs_(std::make_unique<OwnerModalDialogs>())
{
    // The tray icon's menu opens while a dialog of the program is open.
    QApplication::instance()->installEventFilter(ownerModalDialogs_.get());
    setControlIdentity(this, "mainWindow", 102);
    setWindowTitle(QStringLiteral("Velkaro™ 2"));
    setWindowIcon(programIcon());
    setMinimumSize(500, 300);

    controller_ = std::make_unique<RuntimeController>(
        RuntimeController::Services{services.settings, services.prompter, services.trayProgram}, *this,
        std::move(folders), std::move(output), options);

    auto* central = new QWidget(this);
    setControlIdentity(central, "centralArea", kStaticControlId);
    listView_ = new ConfigListView(controller_->listModel(), central);
    connect(listView_, &ConfigListView::rowMenuRequested, this, &MainWindow::showRowMenu);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(listView_, 1);
    layout->addWidget(buildRightColumn());
    setCentralWidget(central);
    buildMenus();
    connectFileActions();

    setupWindow_ = new ControllerSetupWindow(this);
    consoleWindow_ = new ConsoleWindow(this);
    // Closed with its close box, the console is hidden: the button then
    // shows it again at the first click.
    connect(consoleWindow_, &ConsoleWindow::closedByUser, this, [this] { consoleShown_ = false; });

    connect(&controller_->listModel(), &ConfigListModel::errorLinesChanged, this, [this]() {
        errorList_->clear();
        errorList_->addItems(controller_->listModel().errorLines());
    });
    resize(1000, 560);
}

MainWindow::~MainWindow()
{
    // The controller stops the tick before anything it uses goes.
    controller_.reset();
}

QWidget* MainWindow::buildRightColumn()
{
    rightColumn_ = new QWidget(this);
    identify(rightColumn_, "rightColumn", kStaticControlId);
    rightColumn_->setFixedWidth(kRightColumnWidth);

    controllerModeGroup_ = identify(new QGroupBox(QStringLiteral("Controller Mode"), rightColumn_), "controllerModeGroup", 1097);
    motionRadio_ = identify(new QRadioButton(QStringLiteral("Motion Controller"), controllerModeGroup_), "motionRadio", 1096);
    gamepadRadio_ = identify(new QRadioButton(QStringLiteral("Gamepad"), controllerModeGroup_), "gamepadRadio", 1095);
    motionRadio_->setChecked(true);
    auto* radios = new QVBoxLayout(controllerModeGroup_);
    radios->addWidget(motionRadio_);
    radios->addWidget(gamepadRadio_);
    connect(motionRadio_, &QRadioButton::clicked, this, [this]() { controller_->requestDeviceMode(3); });
    connect(gamepadRadio_, &QRadioButton::clicked, this, [this]() { controller_->requestDeviceMode(0); });

    preferredModeGroup_ =
        identify(new QGroupBox(QStringLiteral("FPS Preferred Mode"), rightColumn_), "preferredModeGroup", 1098);
    preferredModeLabel_ = identify(new QLabel(QStringLiteral("Preferred mode:"), preferredModeGroup_), "preferredModeLabel", 1084);
    preferredModeCombo_ = identify(new QComboBox(preferredModeGroup_), "preferredModeCombo", 1089);
    preferredModeCombo_->addItems({QStringLiteral("  Mouselook"), QStringLiteral("  Freelook"),
                                   QStringLiteral("  Dual Analog"), QStringLiteral("  Hybrid"),
                                   QStringLiteral("  Akimbo")});
    setTimedToolTip(preferredModeCombo_, QStringLiteral("Velkaro will try and load a your preferred fps mode when "
                                                        "finding a game profile. Watch the view mode tutorial in Help"));
    connect(preferredModeCombo_, &QComboBox::activated, this,
            [this](int index) { controller_->setPreferredMode(index + 1); });
    auto* modes = new QVBoxLayout(preferredModeGroup_);
    modes->addWidget(preferredModeLabel_);
    modes->addWidget(preferredModeCombo_);
    for (int i = 0; i < 5; ++i) {
        QPushButton* button = identify(new QPushButton(QString::fromUtf8(kModeButtons[i].text), preferredModeGroup_),
                                    kModeButtons[i].name, kModeButtons[i].id);
        button->setCheckable(true);
        button->setAutoExclusive(false);
        button->setMinimumHeight(button->sizeHint().height() + 4);
        connect(button, &QPushButton::clicked, this, [this, i]() { controller_->setPreferredMode(i + 1); });
        modes->addWidget(button);
        modeButtons_[static_cast<size_t>(i)] = button;
    }

    errorList_ = identify(new QListWidget(rightColumn_), "errorList", 1011);
    errorList_->setSortingEnabled(true);
    errorList_->setWordWrap(true);
    errorList_->setMinimumHeight(0);
    // Gamepad mode hides the error list; its place is kept, so that the
    // controls above and below it stay where they are.
    QSizePolicy keepPlace = errorList_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    errorList_->setSizePolicy(keepPlace);
    connect(errorList_, &QListWidget::itemSelectionChanged, this, &MainWindow::showErrorLine);

    consoleButton_ = identify(new QPushButton(QStringLiteral("Console"), rightColumn_), "consoleButton", 1018);
    setTimedToolTip(consoleButton_, QStringLiteral("Toggles on/off output console."));
    connect(consoleButton_, &QPushButton::clicked, this, &MainWindow::toggleConsole);
    rescanButton_ = identify(new QPushButton(QStringLiteral("Rescan"), rightColumn_), "rescanButton", 1004);
    setTimedToolTip(rescanButton_, QStringLiteral("Reloads all game configuration files. You must rescan to accept "
                                                  "changes made to any .zvk files."));
    connect(rescanButton_, &QPushButton::clicked, this, [this]() { controller_->requestRescan(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(consoleButton_);
    buttons->addWidget(rescanButton_);
    auto* column = new QVBoxLayout(rightColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(controllerModeGroup_);
    column->addWidget(preferredModeGroup_);
    column->addWidget(errorList_, 1);
    column->addLayout(buttons);
    return rightColumn_;
}

void MainWindow::start()
{
    controller_->start();
    listView_->sizeColumnsToHeaders();
    services_.tray.onRestore = [this]() { restoreFromTray(); };
    services_.tray.onExit = [this]() { controller_->closeProgram(); };
    services_.tray.onAvailabilityChanged = [this](bool available) { trayAvailabilityChanged(available); };
    services_.tray.show(QStringLiteral("Velkaro™ 2"));
    if (!services_.tray.isAvailable()) {
        std::printf("%s\n", kNoTrayLine);
        std::fflush(stdout);
    }
    const QByteArray placement = controller_->storedWindowPlacement();
    if (!placement.isEmpty())
        restoreGeometry(placement);
    QTimer::singleShot(0, this, [this]() { controller_->runStartupCheck(); });
}

void MainWindow::showAtStart(bool silent)
{
    if (!silent)
        show();
    else if (!services_.tray.isAvailable())
        showMinimized();
}

void MainWindow::restoreFromTray()
{
    if (controller_->isClosing())
        return;
    // With a dialog open, the window comes back under it without taking the
    // keyboard from it: a window shown for the first time (a start with
    // -silent whose start-up reminder is open) would otherwise be given the
    // focus by the window manager after the dialog was. A window manager may
    // also pass the restore of an iconified window that has a dialog open on
    // to the dialog: the window would stay iconified while Qt takes it as
    // restored, and every later restore would change nothing. Withdrawn and
    // shown anew, it comes back under every window manager.
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog != nullptr) {
        if (isMinimized())
            hide();
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        showNormal();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    } else {
        showNormal();
        raise();
        activateWindow();
    }
    if (dialog != nullptr)
        bringBackDialogs(*dialog);
    if (consoleShownBeforeMinimise_) {
        placeConsole();
        consoleWindow_->show();
        consoleShown_ = true;
    }
}

void MainWindow::bringBackDialogs(QWidget& topDialog)
{
    // The window manager iconified the dialogs with the main window and
    // keeps them so when only the main window comes back: the main window
    // would stay blocked by a dialog out of sight. Each dialog of the chain,
    // the lowest first, is mapped anew (which de-iconifies it) and raised,
    // so that the one on top ends in front and takes the keyboard.
    std::vector<QWidget*> chain;
    for (QWidget* dialog = &topDialog; dialog != nullptr && dialog != this;
         dialog = dialog->parentWidget() != nullptr ? dialog->parentWidget()->window() : nullptr)
        chain.push_back(dialog);
    for (auto dialog = chain.rbegin(); dialog != chain.rend(); ++dialog) {
        if ((*dialog)->isMinimized())
            (*dialog)->showNormal();
        (*dialog)->raise();
    }
    topDialog.activateWindow();
}

void MainWindow::trayAvailabilityChanged(bool available)
{
    // Hidden in a tray that has gone, the program would have neither window
    // nor icon: it is minimised instead, as at a start without a tray.
    if (available || isVisible() || controller_->isClosing())
        return;
    std::printf("%s\n", kNoTrayLine);
    std::fflush(stdout);
    showMinimized();
}

QSize MainWindow::frameSizeOf(const QWidget& window) const
{
    // The desktop frames our windows alike: the main window's frame tells
    // what a window not yet shown will get.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins decoration(client.left() - frame.left(), client.top() - frame.top(),
                              frame.right() - client.right(), frame.bottom() - client.bottom());
    return window.size().grownBy(decoration);
}

void MainWindow::placeConsole()
{
    const QRect area = screen()->availableGeometry();
    const QSize size = frameSizeOf(*consoleWindow_);
    QRect frame(consoleWindow_->pos(), size);
    if (!consolePlaced_) {
        consolePlaced_ = true;
        frame = centredOn(size, frameGeometry(), area.top(), area);
    }
    consoleWindow_->move(keptInside(frame, area).topLeft());
}

void MainWindow::placeSetupWindow()
{
    if (!setupWindow_->isVisible())
        setupWindow_->adjustSize();
    const QRect area = screen()->availableGeometry();
    const int belowMenuBar = menuBar()->mapToGlobal(QPoint(0, menuBar()->height())).y();
    setupWindow_->move(centredOn(frameSizeOf(*setupWindow_), frameGeometry(), belowMenuBar, area).topLeft());
}

int MainWindow::selectedRow() const
{
    return listView_->selectionMark();
}

void MainWindow::showNoSelection(const QString& caption)
{
    services_.prompter.ask(caption, QStringLiteral("You must first select an ZVK"));
}

void MainWindow::forceSelected()
{
    const int row = selectedRow();
    if (row < 0) {
        showNoSelection(QStringLiteral("Error"));
        return;
    }
    controller_->listModel().forceRow(row);
}

void MainWindow::toggleConsole()
{
    consoleShown_ = !consoleShown_;
    if (consoleShown_)
        placeConsole();
    consoleWindow_->setVisible(consoleShown_);
    if (consoleShown_)
        consoleWindow_->raise();
}

void MainWindow::showConsole()
{
    if (!consoleShown_)
        toggleConsole();
}

void MainWindow::showErrorLine()
{
    const QList<QListWidgetItem*> selected = errorList_->selectedItems();
    if (selected.isEmpty())
        return;
    services_.prompter.ask(QStringLiteral("ERROR"), selected.first()->text(), MessagePrompter::Buttons::Ok);
}

void MainWindow::updatePreferredModeLayout()
{
    // The buttons need their height plus the rest of the column; a window
    // too short for them shows the combo box instead.
    int buttonsHeight = 0;
    for (QPushButton* button : modeButtons_)
        buttonsHeight += button->minimumHeight() + 6;
    const int needed = controllerModeGroup_->sizeHint().height() + buttonsHeight + consoleButton_->sizeHint().height() +
                       60 + fontMetrics().height() * 3;
    const bool buttons = rightColumn_->height() >= needed;
    preferredModeCombo_->setVisible(!buttons);
    preferredModeLabel_->setVisible(!buttons);
    for (QPushButton* button : modeButtons_)
        button->setVisible(buttons);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    updatePreferredModeLayout();
    if (setupWindow_ != nullptr && setupWindow_->isVisible())
        placeSetupWindow();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The window manager places the main window after it is shown: the
    // setup window follows it.
    if (setupWindow_ != nullptr && setupWindow_->isVisible())
        placeSetupWindow();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    updatePreferredModeLayout();
    if (controller_->setupWindowWanted()) {
        placeSetupWindow();
        setupWindow_->show();
    } else {
        setupWindow_->hide();
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized())
        return;
    // Minimised to the tray only where the desktop has one: the window must
    // stay reachable.
    if (controller_->preferences().minimizeToTray && services_.tray.isAvailable())
        QTimer::singleShot(0, this, &QWidget::hide);
    consoleShownBeforeMinimise_ = consoleShown_;
    if (consoleShown_) {
        consoleWindow_->hide();
        consoleShown_ = false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!controller_->isClosing())
        controller_->closeProgram();
    event->accept();
}

// RuntimeView

void MainWindow::showPreferredMode(int mode)
{
    for (int i = 0; i < 5; ++i)
        modeButtons_[static_cast<size_t>(i)]->setChecked(i + 1 == mode);
    const QSignalBlocker blocker(preferredModeCombo_);
    preferredModeCombo_->setCurrentIndex(mode - 1);
}

void MainWindow::showDeviceMode(bool gamepad)
{
    motionRadio_->setChecked(!gamepad);
    gamepadRadio_->setChecked(gamepad);
}

void MainWindow::setDeviceModeChoiceEnabled(bool enabled)
{
    motionRadio_->setEnabled(enabled);
    gamepadRadio_->setEnabled(enabled);
}

void MainWindow::showGamepadMode(bool gamepad, int preferredMode)
{
    listView_->setEnabled(!gamepad);
    rescanButton_->setEnabled(!gamepad);
    errorList_->setEnabled(!gamepad);
    errorList_->setVisible(!gamepad);
    preferredModeCombo_->setEnabled(!gamepad);
    for (QPushButton* button : modeButtons_) {
        button->setEnabled(!gamepad);
        button->setChecked(false);
    }
    if (!gamepad)
        showPreferredMode(preferredMode);
}

void MainWindow::showSetupWindow(const QString& text)
{
    setupWindow_->setText(text);
    placeSetupWindow();
    setupWindow_->show();
}

void MainWindow::hideSetupWindow()
{
    setupWindow_->hide();
}

void MainWindow::showBalloon(const QString& text)
{
    // Desktop notifications may read their text as markup; a game's name
    // from its file is shown as it stands.
    services_.tray.showBalloon(QStringLiteral("Tavrin Quorvel"), text.toHtmlEscaped(), 10000);
}

void MainWindow::runModeSwitchBox(int mode, std::function<void(bool)> done)
{
    auto* box = new ModeSwitchBox(mode, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    connect(box, &QDialog::finished, this, [done = std::move(done)](int result) { done(result == QDialog::Accepted); });
    box->open();
}

RuntimeView::StartupAnswer MainWindow::runStartupDialog(bool trayProgramRunning)
{
    TrayWarningDialog dialog(trayProgramRunning, this);
    dialog.exec();
    return {dialog.quitChosen(), dialog.dontShowAgain()};
}

void MainWindow::rememberListPosition()
{
    listView_->rememberPosition();
}

void MainWindow::restoreListPosition()
{
    listView_->restorePosition();
}

QByteArray MainWindow::windowPlacement() const
{
    return saveGeometry();
}

void MainWindow::closeWindows()
{
    if (windowsClosed_)
        return;
    windowsClosed_ = true;
    // A question or dialog still open is closed as if cancelled: its own
    // event loop ends, and the code that asked finds the program closing.
    for (int open = 0; open < kMaxNestedDialogs; ++open) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    services_.tray.hide();
    setupWindow_->hide();
    consoleWindow_->hide();
    close();
}
