// Not a test: saves pictures of the Mouse Pointer and Joystick pages (in the
// main window) and of their dialogs and panels, for looking at them.
// Usage: pointer_joystick_screenshots CONFIG.zvk OUT_FOLDER (on a display).
#include "editor/dialogs/CDefaultMouseModeDlg.h"
#include "editor/dialogs/CGUIMousePointer.h"
#include "editor/dialogs/CGUINewJoystickDlg.h"
#include "editor/main/CGameTabCtrl.h"
#include "editor/main/CVelkaroEditorDlgg.h"
#include "editor/main/FakeEditorServices.h"
#include "tests/editor_dialogs/DialogPictures.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <cstdio>

using namespace velkaro::editor;

namespace {

// Output folder, set from the second argument before any picture is saved.
QString g_folder;

// Shows the widget, waits for it to be exposed and 150 ms more, then writes folder/name.png; a
// failure is printed to stderr and the run goes on.
void save(QWidget& widget, const char* name) {
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) std::fprintf(stderr, "%s was not shown\n", name);
    QTest::qWait(150);
    const QString path = g_folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
    if (!widget.grab().save(path)) std::fprintf(stderr, "%s could not be written\n", qPrintable(path));
}

// A filter entry of -1 leaves the panel the mode opens on; any other index clicks that Mode Filter
// entry after showing.
void savePointerDialog(FakeEditorServices& services, const char* mode, int filterEntry, const char* name) {
    CGUIMousePointer dialog(services, nullptr);
    dialog.SetMode(mode);
    dialog.show();
    if (filterEntry >= 0) dialog.OnClickModeFilter(filterEntry);
    save(dialog, name);
}

}  // namespace

// Returns 2 without both arguments, 1 if the config cannot be loaded, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pointer_joystick_screenshots CONFIG.zvk OUT_FOLDER\n");
        return 2;
    }
    QApplication application(argc, argv);
    dialogtest::setUpPictureLook();
    g_folder = QString::fromLocal8Bit(argv[2]);

    FakeEditorServices services;
    CVelkaroEditorDlgg window(services, false);
    // Saved before the config is loaded, so this picture shows the editor with no file open.
    save(window, "main-window");
    if (!window.LoadConfigFile(QString::fromLocal8Bit(argv[1]))) return 1;
    window.tabControl()->setCurrentTab(1);
    save(window, "page-mouse-pointer");
    window.tabControl()->setCurrentTab(2);
    // Chooses the first joystick icon when there is one, so the page shows a selected joystick.
    if (auto* icons = window.findChild<QListWidget*>(QStringLiteral("joystickIcons")); icons && icons->count() > 0) {
        icons->setCurrentRow(0);
    }
    save(window, "page-joystick");
    window.hide();

    savePointerDialog(services, "wand", -1, "pointer-wand");
    savePointerDialog(services, "mouselook", -1, "pointer-mouselook");
    savePointerDialog(services, "freelook", -1, "pointer-freelook");
    savePointerDialog(services, "hybrid", -1, "pointer-hybrid");
    // direct_angle opens with no panel, giving the picture of the dialog without one.
    savePointerDialog(services, "direct_angle", -1, "pointer-none");

    CDefaultMouseModeDlg modeDialog(nullptr);
    save(modeDialog, "default-mode");

    CGUINewJoystickDlg joystick(services, nullptr);
    // Settings are changed before save() shows the dialog, so the two pictures differ in
    // controller and mode.
    joystick.m_settings.controller = "P2R";
    save(joystick, "joystick-4way");
    CGUINewJoystickDlg mouseMove(services, nullptr);
    mouseMove.m_settings.mode = "mouse_move";
    save(mouseMove, "joystick-mouse-move");
    return 0;
}
