// Shows the update dialog part-way through a download and saves a picture
// of it:  update_dialog_screenshot OUT.png
// Used to look at the dialog as a user sees it (run it under Xvfb).
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "runtime/update/UpdateProgressDialog.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    UpdateProgressDialog dialog;
    dialog.showProgress(1090519, 10663951);
    dialog.show();
    const QString out = QString::fromLocal8Bit(argv[1]);
    int status = 0;
    QTimer::singleShot(300, &dialog, [&] {
        status = dialog.grab().save(out) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
