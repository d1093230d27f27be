// Saves pictures of the runtime's preferences, filter, calibration and
// rename dialogs as a user sees them (run it under Xvfb):
//   runtime_dialogs_screenshot PROGRAM_FOLDER OUT_PREFIX
// The dialogs belong to a main window over PROGRAM_FOLDER/configs with a
// private user folder and in-memory settings, so nothing of the user's
// changes. Writes OUT_PREFIX-preferences.png, -custom-filter.png,
// -dynamic-filter.png, -calibrate.png and -rename.png.
#include <QApplication>
#include <QTimer>
#include <clocale>

#include "runtime/app/CCalibratePitchDlg.h"
#include "runtime/app/CCustomFilterDlg.h"
#include "runtime/app/CDynamicFilterDlg.h"
#include "runtime/app/CRenameZVKdlg.h"
#include "runtime/app/PitchCalibration.h"
#include "runtime/app/PreferencesDialog.h"
#include "tests/runtime_app/ScreenshotMainWindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER OUT_PREFIX\n", argv[0]);
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    ScreenshotMainWindow shown(argv[1], {{"dynamic_filter", "true"},
                                         {"skip_warning_dialog", "true"},
                                         {"filter", "4"},
                                         {"filter_near_range", "420"},
                                         {"wand_sensitivity", "135"},
                                         {"pitch_offset", "-12"}});
    MainWindow& window = shown.window();
    FakeSettingsStore& settings = shown.settings();

    auto* preferences = new PreferencesDialog(window.controller().preferences(), window.controller().engine(),
                                              PreferencesDialog::Services{settings, shown.help()}, &window);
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
    rename->prompt = QStringLiteral("Rename the ZVK associated with Racing <Deluxe> & Co?");
    rename->show();

    int status = 0;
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
