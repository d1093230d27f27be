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
#include "gui/ToolTips.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QApplication>

#include <clocale>
#include <cstdio>

namespace {

bool save(QWidget& shown, const QString& file) {
    shown.show();
    if (!QTest::qWaitForWindowExposed(&shown)) return false;
    QTest::qWait(150);
    const bool saved = shown.grab().save(file);
    if (!saved) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    shown.hide();
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: condition_dialog_screenshots OUTDIR\n");
        return 2;
    }
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setStyle(new ToolTipTimingStyle(QStringLiteral("Fusion")));
    const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    using namespace velkaro::editor;
    dialogtest::FakeEditorContext context;
    bool ok = true;

    CButtonConditionDlg button(context, nullptr);
    button.controller = "P1R";
    button.button = "bumper";
    ok = save(button, out + "button-condition.png") && ok;

    CGUIConditionJoystick joystick(context, nullptr);
    joystick.direction = "down_left";
    joystick.deadZone = "0.250";
    ok = save(joystick, out + "joystick-condition.png") && ok;

    CGUIConditionTrigger trigger(context, nullptr);
    trigger.threshold = "0.5";
    ok = save(trigger, out + "trigger-condition.png") && ok;

    CGUIConditionCheckBinding check(context, nullptr);
    check.name = "Reload";
    ok = save(check, out + "check-binding-condition.png") && ok;

    CGUIConditionDistanceToBase toBase(context, nullptr);
    toBase.axis = "z";
    ok = save(toBase, out + "distance-to-base-condition.png") && ok;

    CGUIConditionDistanceBetweenControllers between(context, nullptr);
    ok = save(between, out + "distance-between-condition.png") && ok;

    CGUIConditionMouseEnabled mouse(context, nullptr);
    ok = save(mouse, out + "mouse-enabled-condition.png") && ok;

    CGUIConditionPoint point(context, nullptr);
    point.controller = "P2R";
    point.direction = "left";
    ok = save(point, out + "point-condition.png") && ok;

    CGUIConditionTilt tilt(context, nullptr);
    tilt.direction = "cw";
    tilt.disableExclusiveCheck = "true";
    ok = save(tilt, out + "tilt-condition.png") && ok;

    CGUIConditionVelocity velocity(context, nullptr);
    velocity.direction = "forward";
    ok = save(velocity, out + "velocity-condition.png") && ok;

    CGUIConditionKeypress keypress(context, nullptr);
    keypress.SetKey("space");
    ok = save(keypress, out + "keypress-condition.png") && ok;

    CGUIActionKeyPress newKey(context, nullptr);
    ok = save(newKey, out + "key-action-recording.png") && ok;
    return ok ? 0 : 1;
}
