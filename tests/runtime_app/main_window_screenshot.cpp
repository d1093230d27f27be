// Saves pictures of the runtime's windows as a user sees them (run it under
// Xvfb):
//   runtime_window_screenshot PROGRAM_FOLDER OUT_PREFIX [WIDTH HEIGHT]
// The main window lists the configurations of PROGRAM_FOLDER/configs (a
// private user folder and in-memory settings, so nothing of the user's
// changes), with the first row that has errors (or the first row) selected;
// then the about box, the start-up dialog and the setup window, and last the
// whole screen with the setup window, then with the console (run it under a
// window manager to see their frames). Writes OUT_PREFIX-main.png,
// -short.png, -about.png, -startup.png, -setup.png, -screen.png,
// -console.png.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <clocale>

#include "runtime/app/AboutBox.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/ConfigListView.h"
#include "runtime/app/ControllerSetupWindow.h"
#include "runtime/app/ProgramVersion.h"
#include "runtime/app/TrayWarningDialog.h"
#include "tests/runtime_app/ScreenshotMainWindow.h"

namespace {

bool save(QWidget& widget, const QString& file)
{
    return widget.grab().save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER OUT_PREFIX [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    ScreenshotMainWindow shown(
        argv[1], {{"dynamic_filter", "true"}, {"skip_warning_dialog", "true"}, {"preferred_mode", "1"}});
    MainWindow& window = shown.window();
    if (argc >= 5)
        window.resize(std::atoi(argv[3]), std::atoi(argv[4]));
    window.show();
    window.setupWindow().hide();

    // The first row with errors is selected, so that the error list shows
    // them; without one, the first row.
    ConfigListModel& model = window.controller().listModel();
    int selected = model.rowCount() > 0 ? 0 : -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.row(row).errors != "No") {
            selected = row;
            break;
        }
    }
    if (selected >= 0) {
        window.listView().setSelectionMark(selected);
        model.rowClicked(selected);
    }

    int status = 0;
    QTimer::singleShot(400, &window, [&]() {
        status |= save(window, prefix + "-main.png") ? 0 : 1;
        window.resize(window.width(), 330);
        QTimer::singleShot(200, &window, [&]() {
            status |= save(window, prefix + "-short.png") ? 0 : 1;
            auto* about = new AboutBox(QString::fromStdString(programVersionText()),
                                       QString::fromStdString(engineVersionText()), shown.launcher(), &window);
            about->show();
            auto* startup = new TrayWarningDialog(true, &window);
            startup->show();
            window.showSetupWindow(QStringLiteral("No Controllers Detected"));
            QTimer::singleShot(200, &window, [&, about, startup]() {
                status |= save(*about, prefix + "-about.png") ? 0 : 1;
                status |= save(*startup, prefix + "-startup.png") ? 0 : 1;
                status |= save(window.setupWindow(), prefix + "-setup.png") ? 0 : 1;
                about->close();
                startup->close();
                // The whole screen, window manager's frames included: the
                // setup window where it opens, then the console.
                window.resize(1000, 560);
                window.showSetupWindow(QStringLiteral("No Controllers Detected"));
                QTimer::singleShot(600, &window, [&]() {
                    status |= window.screen()->grabWindow(0).save(prefix + "-screen.png") ? 0 : 1;
                    window.setupWindow().hide();
                    window.findChild<QPushButton*>(QStringLiteral("consoleButton"))->click();
                    QTimer::singleShot(600, &window, [&]() {
                        status |= window.screen()->grabWindow(0).save(prefix + "-console.png") ? 0 : 1;
                        app.quit();
                    });
                });
            });
        });
    });
    app.exec();
    return status;
}
