// Shows a help topic in the help window and saves a picture of the window:
//   help_window_screenshot HELP_FOLDER TOPIC OUT.png [WIDTH HEIGHT]
// Used to look at the pages as a user sees them (run it under Xvfb).
#include <QApplication>
#include <QTimer>

#include "gui/HelpWindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4) {
        fprintf(stderr, "usage: %s HELP_FOLDER TOPIC OUT.png [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    HelpWindow window(QString::fromLocal8Bit(argv[1]));
    if (argc >= 6)
        window.resize(atoi(argv[4]), atoi(argv[5]));
    window.show();
    window.showTopic(QString::fromLocal8Bit(argv[2]));
    const QString out = QString::fromLocal8Bit(argv[3]);
    int status = 0;
    QTimer::singleShot(300, &window, [&] {
        status = window.grab().save(out) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
