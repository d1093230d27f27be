// Saves pictures of the runtime's preferences, filter, calibration and
// rename dialogs as a user sees them (run it under Xvfb):
//   runtime_dialogs_screenshot PROGRAM_FOLDER OUT_PREFIX
// The dialogs belong to a main window over PROGRAM_FOLDER/configs with a
// private user folder and in-memory settings, so nothing of the user's
// changes. Writes OUT_PREFIX-preferences.png, -custom-filter.png,
// -dynamic-filter.png, -calibrate.png and -rename.png.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>

#include "gui/FakeHelpService.h"
#include "gui/FakeMessagePrompter.h"
#include "gui/FakeProgramLauncher.h"
#include "gui/FakeSettingsStore.h"
#include "runtime/app/CCalibratePitchDlg.h"
#include "runtime/app/CCustomFilterDlg.h"
#include "runtime/app/CDynamicFilterDlg.h"
#include "runtime/app/CRenameZVKdlg.h"
#include "runtime/app/EventPrintingOutputHandler.h"
#include "runtime/app/FakeTrayProgramControl.h"
#include "runtime/app/FakeTrayService.h"
#include "runtime/app/MainWindow.h"
#include "runtime/app/PitchCalibration.h"
#include "runtime/app/PreferencesDialog.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // QApplication sets the C library locale from the environment on Unix, so the numeric locale
    // is reset to "C" after it is constructed. Decimal numbers then format with a point.
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER OUT_PREFIX\n", argv[0]);
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    // The temporary user folder is removed when main returns, so no user configuration is written
    // anywhere lasting.
    QTemporaryDir user;
    ConfigFolders folders;
    folders.programFolder = argv[1];
    folders.userFolder = user.path().toStdString();

    // skip_warning_dialog set to "true" keeps the startup dialog from appearing. The other values
    // fill the dialogs with non-default numbers.
    FakeSettingsStore settings;
    settings.setText("Preferences", "dynamic_filter", "true");
    settings.setText("Preferences", "skip_warning_dialog", "true");
    settings.setText("Preferences", "filter", "4");
    settings.setText("Preferences", "filter_near_range", "420");
    settings.setText("Preferences", "wand_sensitivity", "135");
    settings.setText("Preferences", "pitch_offset", "-12");
    FakeMessagePrompter prompter;
    FakeProgramLauncher launcher;
    FakeHelpService help;
    FakeTrayService tray;
    FakeTrayProgramControl trayProgram;
    RuntimeController::Options options;
    options.startTick = false;
    MainWindow window(MainWindow::Services{settings, prompter, launcher, help, tray, trayProgram}, folders,
                      std::make_unique<EventPrintingOutputHandler>(), options);
    window.start();

    // Each dialog is parented to the window, so Qt deletes it with the window.
    auto* preferences = new PreferencesDialog(window.controller().preferences(), window.controller().engine(),
                                              PreferencesDialog::Services{settings, help}, &window);
    preferences->show();
    auto* custom = new CCustomFilterDlg(&window);
    custom->show();
    auto* dynamic = new CDynamicFilterDlg(settings, &window);
    dynamic->show();
    auto* calibrate = new CCalibratePitchDlg(&window);
    calibrate->prompt = calibrationPrompt(tavrinUtils::P1R);
    calibrate->show();
    auto* rename = new CRenameZVKdlg(&window);
    rename->newName = QStringLiteral("racing");
    // The prompt contains "<" and "&" so the picture shows how the rename dialog renders such
    // characters.
    rename->prompt = QStringLiteral("Rename the ZVK associated with Racing <Deluxe> & Co?");
    rename->show();

    int status = 0;
    // The 400 ms delay lets the shown dialogs lay out and paint before they are grabbed. Any
    // failed save sets status to 1, so main returns 0 only when all five pictures were written.
    QTimer::singleShot(400, &window, [&]() {
        const auto save = [&](QWidget* widget, const char* name) {
            status |= widget->grab().save(prefix + QLatin1String(name)) ? 0 : 1;
        };
        save(preferences, "-preferences.png");
        save(custom, "-custom-filter.png");
        save(dynamic, "-dynamic-filter.png");
        save(calibrate, "-calibrate.png");
        save(rename, "-rename.png");
        app.quit();
    });
    app.exec();
    return status;
}
