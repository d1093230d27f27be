// Pictures of the condition dialogs and the two key dialogs, to look at them
// as a user sees them (run it under Xvfb: scripts/with-xvfb.sh):
//   condition_dialog_screenshots OUTDIR
// writes one PNG per dialog, each opened on a stored condition or action
// (the key dialogs also as they open for a new key, awaiting one).
#include <QTest>

#include "editor/dialogs/keys/CGUIActionKeyPress.h"
#include "editor/dialogs/keys/CGUIConditionKeypress.h"
#include "editor/dialogs/conditions/CButtonConditionDlg.h"
#include "editor/dialogs/conditions/CGUIConditionCheckBinding.h"
#include "editor/dialogs/conditions/CGUIConditionJoystick.h"
#include "editor/dialogs/conditions/CGUIConditionMouseEnabled.h"
#include "editor/dialogs/conditions/CGUIConditionPoint.h"
#include "editor/dialogs/conditions/CGUIConditionTilt.h"
#include "editor/dialogs/conditions/CGUIConditionTrigger.h"
#include "editor/dialogs/conditions/CGUIConditionVelocity.h"
#include "editor/dialogs/conditions/DistanceConditionDialog.h"
#include "tests/editor_dialogs/DialogPictures.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QApplication>

#include <cstdio>

// Writes one PNG per dialog into the directory named by the first argument. The exit code is 2
// when no directory is given, 1 when any picture could not be saved, and 0 when all were saved.
int main(int argc, char** argv) {
    // The argument is checked before the QApplication is built, so a usage error is reported
    // before any application object exists.
    if (argc < 2) {
        std::fprintf(stderr, "usage: condition_dialog_screenshots OUTDIR\n");
        return 2;
    }
    QApplication application(argc, argv);
    dialogtest::setUpPictureLook();
    // The slash is appended once here so that each file name below can be joined with a plain +.
    // For example, "shots" gives "shots/button-condition.png".
    const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    using namespace velkaro::editor;
    dialogtest::FakeEditorContext context;
    // Each save result is ANDed into ok with the call written first. Because of that order, every
    // dialog is still saved after an earlier one has failed.
    bool ok = true;

    // Each dialog is filled through its public fields before it is shown, so its picture shows
    // those stored values.
    CButtonConditionDlg button(context, nullptr);
    button.controller = "P1R";
    button.button = "bumper";
    ok = dialogtest::saveShown(button, out + "button-condition.png") && ok;

    CGUIConditionJoystick joystick(context, nullptr);
    joystick.direction = "down_left";
    joystick.deadZone = "0.250";
    ok = dialogtest::saveShown(joystick, out + "joystick-condition.png") && ok;

    CGUIConditionTrigger trigger(context, nullptr);
    trigger.threshold = "0.5";
    ok = dialogtest::saveShown(trigger, out + "trigger-condition.png") && ok;

    CGUIConditionCheckBinding check(context, nullptr);
    check.name = "Reload";
    ok = dialogtest::saveShown(check, out + "check-binding-condition.png") && ok;

    CGUIConditionDistanceToBase toBase(context, nullptr);
    toBase.axis = "z";
    ok = dialogtest::saveShown(toBase, out + "distance-to-base-condition.png") && ok;

    // No field is set on this dialog or on the mouse-enabled one, so both are pictured with the
    // values the dialog starts with.
    CGUIConditionDistanceBetweenControllers between(context, nullptr);
    ok = dialogtest::saveShown(between, out + "distance-between-condition.png") && ok;

    CGUIConditionMouseEnabled mouse(context, nullptr);
    ok = dialogtest::saveShown(mouse, out + "mouse-enabled-condition.png") && ok;

    CGUIConditionPoint point(context, nullptr);
    point.controller = "P2R";
    point.direction = "left";
    ok = dialogtest::saveShown(point, out + "point-condition.png") && ok;

    CGUIConditionTilt tilt(context, nullptr);
    tilt.direction = "cw";
    tilt.disableExclusiveCheck = "true";
    ok = dialogtest::saveShown(tilt, out + "tilt-condition.png") && ok;

    CGUIConditionVelocity velocity(context, nullptr);
    velocity.direction = "forward";
    ok = dialogtest::saveShown(velocity, out + "velocity-condition.png") && ok;

    CGUIConditionKeypress keypress(context, nullptr);
    // This dialog takes its key through SetKey rather than through a field.
    keypress.SetKey("space");
    ok = dialogtest::saveShown(keypress, out + "keypress-condition.png") && ok;

    CGUIActionKeyPress newKey(context, nullptr);
    ok = dialogtest::saveShown(newKey, out + "key-action-recording.png") && ok;
    return ok ? 0 : 1;
}
