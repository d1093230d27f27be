// velkaro-editor-screenshot CONFIG.zvk OUT.png [TAB [WIDTHxHEIGHT]]: opens the
// configuration in the editor's main window, shows the tab (0 to 3, default
// 0) at the size given (default: the window's own) and saves a picture of the
// window. Nothing is asked and no file is written but the
// picture. Run it on a display (scripts/editor-screenshot.sh uses Xvfb).
#include "editor/main/CGameTabCtrl.h"
#include "editor/main/CVelkaroEditorDlgg.h"
#include "editor/main/FakeEditorServices.h"
#include "gui/ToolTips.h"

#include <QApplication>
#include <QPixmap>
#include <QStringList>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velkaro-editor-screenshot CONFIG.zvk OUT.png [TAB [WIDTHxHEIGHT]]\n");
        return 2;
    }
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setStyle(new ToolTipTimingStyle(QStringLiteral("Fusion")));

    velkaro::editor::FakeEditorServices services;
    velkaro::editor::CVelkaroEditorDlgg window(services, false);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "velkaro-editor-screenshot: the window was not shown\n");
        return 1;
    }
    if (!window.LoadConfigFile(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "velkaro-editor-screenshot: %s could not be opened\n", argv[1]);
        return 1;
    }
    if (argc > 3) {
        window.tabControl()->setCurrentTab(std::atoi(argv[3]));
    }
    if (argc > 4) {
        const QStringList size = QString::fromLocal8Bit(argv[4]).split(QLatin1Char('x'));
        if (size.size() == 2) window.resize(size[0].toInt(), size[1].toInt());
    }
    QTest::qWait(200);  // let the window settle before the picture
    if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "velkaro-editor-screenshot: %s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
