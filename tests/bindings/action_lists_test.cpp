// The process-wide lists: an entry blocks its action whatever its value, a
// positive unblock time is dropped by the first timer step strictly after it,
// -1 stays until overwritten or removed, and destroying an action takes only
// its own entries out of the lists.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/bindings/ActionLists.h"
#include "engine/bindings/KeyActions.h"
#include "platform/tavrin_utils/Time.h"

namespace bindingtest {
namespace {

class ActionListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tavrinUtils::Time::setTestClock(kStart);
        clearLists();
    }
    void TearDown() override
    {
        clearLists();
        tavrinUtils::Time::useRealClock();
    }
    static void clearLists()
    {
        ActionLists::blockedList().clear();
        ActionLists::bindingGroupBlockedList().clear();
        ActionLists::exclusiveActionMap().clear();
    }
    // One timer step of some action at the given clock value.
    void stepAt(double ms)
    {
        tavrinUtils::Time::setTestClock(ms);
        stepper.update(nullptr, nullptr, nullptr);
    }

    static constexpr double kStart = 1000000.0;
    KeyPressAction stepper;
    KeyPressAction a;
    KeyPressAction b;
};

TEST_F(ActionListsTest, EntriesBlockUntilTheirTimeHasPassed)
{
    struct Case {
        BlockedList& (*list)();
        double value;
        double lastBlockedAt;  // clock of the last step that still finds it
    };
    const Case cases[] = {
        {&ActionLists::blockedList, kStart + 100, kStart + 100},
        {&ActionLists::bindingGroupBlockedList, kStart + 100, kStart + 100},
        {&ActionLists::blockedList, 0.0, kStart + 1e9},
        {&ActionLists::blockedList, -1.0, kStart + 1e9},
        {&ActionLists::bindingGroupBlockedList, -1.0, kStart + 1e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        clearLists();
        c.list().set(&a, c.value);
        for (double ms : {kStart, kStart + 50, c.lastBlockedAt}) {
            stepAt(ms);
            EXPECT_TRUE(a.isBlocked());
        }
        stepAt(c.lastBlockedAt + 5);
        EXPECT_EQ(a.isBlocked(), c.value <= 0.0);
        EXPECT_FALSE(b.isBlocked());
    }
}

// The timer step looks at the list only once the earliest unblock time
// written has passed, so each entry must still come out exactly when its
// latest value says.
TEST_F(ActionListsTest, EntriesSetAgainExpireByTheirLatestValue)
{
    struct Write {
        KeyPressAction* action;
        double value;
    };
    struct Case {
        const char* name;
        std::vector<Write> writes;
        double stepAt;
        bool aBlocked;
        bool bBlocked;
    };
    const Case cases[] = {
        {"Later", {{&a, kStart + 100}, {&a, kStart + 300}}, kStart + 200, true, false},
        {"LaterHasPassed", {{&a, kStart + 100}, {&a, kStart + 300}}, kStart + 305, false, false},
        {"UntilReleased", {{&a, kStart + 100}, {&a, -1.0}}, kStart + 1e6, true, false},
        {"EarlierOfTwo", {{&a, kStart + 100}, {&b, kStart + 50}}, kStart + 60, true, false},
        {"BothPassed", {{&a, kStart + 100}, {&b, kStart + 50}}, kStart + 105, false, false},
        {"Earlier", {{&a, kStart + 300}, {&a, kStart + 100}, {&b, -1.0}}, kStart + 105, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLists();
        // A step before the writes: nothing is due yet.
        stepAt(kStart);
        for (const Write& write : c.writes)
            ActionLists::blockedList().set(write.action, write.value);
        stepAt(c.stepAt);
        EXPECT_EQ(a.isBlocked(), c.aBlocked);
        EXPECT_EQ(b.isBlocked(), c.bBlocked);
    }
}

TEST_F(ActionListsTest, BlockedActionSwallowsItsNextOffRequest)
{
    ActionLists::blockedList().set(&a, -1.0);
    EXPECT_FALSE(a.skip_next_off);
    EXPECT_TRUE(a.isBlocked());
    EXPECT_TRUE(a.skip_next_off);
    EXPECT_FALSE(a.shouldTurnOff());
    EXPECT_FALSE(a.skip_next_off);
    EXPECT_TRUE(a.shouldTurnOff());
}

TEST_F(ActionListsTest, DestroyingAnActionRemovesOnlyItsOwnEntries)
{
    auto doomed = std::make_unique<KeyPressAction>();
    for (Action* action : {static_cast<Action*>(doomed.get()), static_cast<Action*>(&a)}) {
        ActionLists::blockedList().set(action, -1.0);
        ActionLists::bindingGroupBlockedList().set(action, kStart + 10);
        ActionLists::exclusiveActionMap()[{0, 0x20}].push_back(action);
        ActionLists::exclusiveActionMap()[{1, 0x40}].push_back(action);
    }
    doomed.reset();

    EXPECT_EQ(ActionLists::blockedList().size(), 1u);
    EXPECT_EQ(ActionLists::bindingGroupBlockedList().size(), 1u);
    EXPECT_EQ(ActionLists::blockedList().count(&a), 1u);
    EXPECT_EQ(ActionLists::bindingGroupBlockedList().count(&a), 1u);
    for (const auto& entry : ActionLists::exclusiveActionMap())
        EXPECT_EQ(entry.second, std::vector<Action*>{&a});
}

TEST_F(ActionListsTest, EachActionIsAtMostOnceInAList)
{
    BlockedList& list = ActionLists::blockedList();
    list.set(&a, -1.0);
    list.set(&b, kStart + 5);
    list.set(&a, kStart + 20);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.find(&a)->second, kStart + 20);
    EXPECT_EQ(list.erase(&a), 1u);
    EXPECT_EQ(list.erase(&a), 0u);
    EXPECT_FALSE(list.contains(&a));
    EXPECT_TRUE(list.contains(&b));
}

}  // namespace
}  // namespace bindingtest
