// The condition and key dialogs opened through the editor's standard dialog
// factory, as the Bindings page opens them, with the simulated device as the
// controllers. The device starts without active controllers, so the dialogs'
// 5 ms timer captures nothing; live() makes both active, sets a record and
// runs a capture tick itself. Ticks the timer runs afterwards see the same
// frame and change nothing more, so no test depends on when they come.
#pragma once

#include <gtest/gtest.h>

#include "editor/dialogs/CUICondition.h"
#include "editor/dialogs/DialogFactory.h"
#include "editor/model/CZVKCondition.h"
#include "platform/tavrin/SimulatedDevice.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"
#include "tests/editor_dialogs/FakeEditorContext.h"

#include <QComboBox>

#include <functional>

namespace conditiontest {

using dialogtest::FakeEditorContext;

class ConditionDialogTest : public testing::Test {
protected:
    ConditionDialogTest() { restDevice(); }
    ~ConditionDialogTest() override { tavrin::setBackend(nullptr); }

    // Opens the kind's dialog on the condition (its own defaults when new),
    // runs the driver on it once it is the active window, and tells whether
    // it ended with OK.
    bool edit(velkaro::editor::CZVKCondition& condition, const std::function<void(QWidget*)>& driver,
              bool isNew = false) {
        return dialogtest::driveModal(driver, [&] {
            return velkaro::editor::DialogFactory::standard().editCondition(context_, nullptr, condition, isNew);
        });
    }

    // Every controller at rest, none active.
    void restDevice() {
        device_.reset();
        device_.setActiveControllers(0);
    }
    // Changes the record of a frame slot (0 P1L, 1 P1R), makes both
    // controllers active and runs one capture tick of the dialog.
    void live(QWidget* dialog, int slot, const std::function<void(_tavrinControllerData&)>& change) {
        _tavrinAllControllerData frame = device_.frame();
        change(frame.controllers[slot]);
        setFrame(dialog, frame);
    }
    void setFrame(QWidget* dialog, const _tavrinAllControllerData& frame) {
        device_.setFrame(frame);
        device_.setActiveControllers(2);
        tick(dialog);
    }
    static void tick(QWidget* dialog) {
        auto* condition = qobject_cast<velkaro::editor::CUICondition*>(dialog);
        ASSERT_NE(condition, nullptr);
        condition->OnTimer();
    }

    FakeEditorContext context_;
    tavrin::SimulatedDevice& device_ = tavrin::useSimulatedDevice();
};

inline QComboBox* list(QWidget* dialog, const char* name) { return qttest::child<QComboBox>(dialog, name); }
inline std::string shown(QWidget* dialog, const char* name) {
    QComboBox* found = list(dialog, name);
    return found ? found->currentText().toStdString() : "<no list>";
}
inline std::string boxText(QWidget* dialog, const char* name) {
    NumberTextField* found = dialogtest::field(dialog, name);
    return found ? found->numberText() : "<no box>";
}

}  // namespace conditiontest
