/*
 * Lets a test open an action's editing dialog through the standard dialog factory, work its
 * controls by object name, and read them back. edit() hands the driver to dialogtest::driveModal,
 * which runs it on the dialog that the factory's editAction call opens, and cancels whatever the
 * driver leaves open. The control helpers look a child up by name and send real key events or
 * clicks, and the readers report its text, chosen item or check state. onNextPopup and
 * dropPendingPopup share one pending zero-interval timer, held in a static pointer, that polls for
 * an active popup menu.
 */
#include "tests/editor_actions/ActionDriving.h"

#include "editor/dialogs/ActionTypes.h"
#include "editor/dialogs/DialogFactory.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"
#include "tests/editor_dialogs/DialogDriving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTest>

namespace actiontest {

using namespace velkaro::editor;

std::unique_ptr<CZVKAction> makeAction(const char* pickerName) {
    const ActionType* type = findActionType(pickerName);
    if (!type) {
        // An unknown picker name records a non-fatal test failure and yields nullptr instead of an
        // action.
        ADD_FAILURE() << "no action type " << pickerName;
        return nullptr;
    }
    return type->create();
}

bool edit(dialogtest::FakeEditorContext& context, CZVKAction& action, bool isNew, Driver driver) {
    return dialogtest::driveModal(
        [driver = std::move(driver)](QWidget* dialog) {
            driver(dialog);
            // A driver that ends nothing leaves the dialog to Cancel.
            if (dialog->isVisible()) dialogtest::click(dialog, "cancel");
        },
        [&] { return DialogFactory::standard().editAction(context, nullptr, action, isNew); });
}

void typeText(QWidget* dialog, const char* name, const QString& text) {
    auto* box = qttest::child<QLineEdit>(dialog, name);
    if (!box) return;
    box->setFocus();
    // Selecting all and then pressing Delete clears the old text through key events, so the typed
    // text replaces it rather than being appended.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void chooseItem(QWidget* dialog, const char* name, int item) {
    dialogtest::choose(qttest::child<QComboBox>(dialog, name), item);
}

void clickControl(QWidget* dialog, const char* name) {
    dialogtest::click(qttest::child<QAbstractButton>(dialog, name));
}

void typeNumber(QWidget* dialog, const char* name, const QString& text) {
    dialogtest::typeAndLeave(dialog, name, text);
}

void stepNumber(QWidget* dialog, const char* name, bool up) {
    NumberTextField* box = dialogtest::field(dialog, name);
    if (!box) return;
    box->setFocus();
    // Only the arrow key is sent and focus stays in the box, unlike typeNumber, which types and
    // then leaves it.
    QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
}

QString shown(QWidget* dialog, const char* name) {
    auto* widget = qttest::child<QWidget>(dialog, name);
    // The types are tried in this order; a missing widget, or one of none of these types, gives
    // the "<not a text>" marker.
    if (auto* number = qobject_cast<NumberTextField*>(widget)) return number->text();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return QStringLiteral("<not a text>");
}

QString chosen(QWidget* dialog, const char* name) {
    auto* list = qttest::child<QComboBox>(dialog, name);
    // currentIndex() is -1 when no item is selected, which gives an empty string.
    return list && list->currentIndex() >= 0 ? list->currentText() : QString();
}

bool checked(QWidget* dialog, const char* name) {
    auto* button = qttest::child<QAbstractButton>(dialog, name);
    return button && button->isChecked();
}

namespace {

// A function-local static lets onNextPopup and dropPendingPopup share the pending timer; QPointer
// becomes null once that timer is deleted.
QPointer<QTimer>& popupTimer() {
    static QPointer<QTimer> timer;
    return timer;
}

}  // namespace

void onNextPopup(std::function<void(QMenu*)> action) {
    // Only one popup waiter exists at a time, so an earlier one is discarded first.
    dropPendingPopup();
    // The timer is parented to the application object so it outlives this call, and with a zero
    // interval it fires on every event-loop pass, including inside a menu's exec().
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Polling goes on until a visible menu is the active popup.
        if (!menu || !menu->isVisible()) return;
        timer->stop();
        // deleteLater is used rather than delete because this runs inside the timer's own timeout
        // slot; stopping first keeps the action from running twice.
        timer->deleteLater();
        action(menu);
    });
    popupTimer() = timer;
    timer->start();
}

bool dropPendingPopup() {
    QPointer<QTimer>& timer = popupTimer();
    // This is true only while the timer exists and is still active, that is, while no popup has
    // been handled yet.
    const bool waiting = timer && timer->isActive();
    if (timer) timer->deleteLater();
    timer = nullptr;
    return waiting;
}

}  // namespace actiontest
