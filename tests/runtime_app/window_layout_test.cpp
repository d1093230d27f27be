// The main window's geometry as a user sees it: at the default size no
// control lies outside the window or over another, the list's columns fit
// their headings with the last one filling the rest (however long a row's
// texts), Gamepad mode keeps every control of the right column in its place,
// the console opens wholly on the screen, and the setup window opens centred
// on the main window below its menu bar.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "platform/tavrin/SimulatedDevice.h"
#include "runtime/app/ConfigListView.h"
#include "runtime/app/ConsoleWindow.h"
#include "runtime/app/ControllerSetupWindow.h"
#include "runtime/app/RuntimeTick.h"
#include "tests/qt_support/LayoutFaults.h"
#include "tests/runtime_app/WindowFixture.h"

namespace {

std::string joined(const std::vector<QString>& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text.toStdString();
}

class WindowLayoutTest : public WindowFixture {
protected:
    void SetUp() override
    {
        const std::string longText(300, 'W');
        writeProgramConfig("racing.zvk", configFile({gameXml("Racing", {"racing"}, "<author>Tavrin</author>")}));
        writeUserConfig("a-very-long-configuration-file-name-that-goes-on-and-on.zvk",
                        configFile({gameXml("Long " + longText, {"long"}, "<author>" + longText + "</author>")}));
    }
    void openAt(int width, int height)
    {
        openWindow();
        window->resize(width, height);
        processEvents();
    }
    // Where the right column's controls are, in the window's coordinates.
    std::vector<QRect> rightColumnPlaces()
    {
        std::vector<QRect> places;
        for (const char* name : {"controllerModeGroup", "motionRadio", "gamepadRadio", "preferredModeGroup",
                                 "mouselookButton", "akimboButton", "preferredModeCombo", "consoleButton",
                                 "rescanButton"}) {
            auto* control = find<QWidget>(name);
            places.push_back(QRect(control->mapTo(window.get(), QPoint(0, 0)), control->size()));
        }
        return places;
    }
};

TEST_F(WindowLayoutTest, AtTheDefaultSizeEveryColumnShowsAndNothingOverlaps)
{
    openAt(1000, 560);
    ConfigListView& list = window->listView();
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    QHeaderView* header = list.horizontalHeader();
    const int last = list.model()->columnCount() - 1;
    for (int column = 1; column < last; ++column)
        EXPECT_GE(list.columnWidth(column), header->sectionSizeHint(column)) << "column " << column;
    // The last column ends at the list's right edge and fits its heading.
    EXPECT_EQ(header->sectionViewportPosition(last) + header->sectionSize(last), list.viewport()->width());
    EXPECT_GE(header->sectionSize(last), header->sectionSizeHint(last));
    EXPECT_TRUE(qttest::layoutFaults(*window).empty()) << joined(qttest::layoutFaults(*window));
}

TEST_F(WindowLayoutTest, TheSmallestWindowKeepsEveryControlInside)
{
    openAt(500, 300);
    EXPECT_TRUE(qttest::layoutFaults(*window).empty()) << joined(qttest::layoutFaults(*window));
}

// The default height shows the combo box, a taller one the mode buttons.
class GamepadLayout : public WindowLayoutTest, public ::testing::WithParamInterface<int> {};

TEST_P(GamepadLayout, KeepsTheRightColumnInPlace)
{
    openAt(1000, GetParam());
    const std::vector<QRect> motion = rightColumnPlaces();
    QTest::mouseClick(find<QRadioButton>("gamepadRadio"), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(waitUntil([&] { return !find<QListWidget>("errorList")->isVisible(); }));
    processEvents();
    EXPECT_EQ(rightColumnPlaces(), motion);
    EXPECT_TRUE(qttest::layoutFaults(*window).empty()) << joined(qttest::layoutFaults(*window));
}

INSTANTIATE_TEST_SUITE_P(Heights, GamepadLayout, ::testing::Values(560, 700));

TEST_F(WindowLayoutTest, TheConsoleOpensCentredOnTheMainWindowAndWhollyOnTheScreen)
{
    openAt(700, 500);
    window->move(50, 40);
    processEvents();
    const QRect screen = window->screen()->availableGeometry();
    auto* consoleButton = find<QPushButton>("consoleButton");
    ConsoleWindow& console = window->consoleWindow();
    QTest::mouseClick(consoleButton, Qt::LeftButton);
    ASSERT_TRUE(console.isVisible());
    EXPECT_LE((console.frameGeometry().center() - window->frameGeometry().center()).manhattanLength(), 2);
    EXPECT_TRUE(screen.contains(console.frameGeometry()));
    EXPECT_TRUE(qttest::layoutFaults(console).empty()) << joined(qttest::layoutFaults(console));

    // Later it opens where it was, but never partly off the screen.
    QTest::mouseClick(consoleButton, Qt::LeftButton);
    ASSERT_FALSE(console.isVisible());
    console.move(screen.right() - 100, screen.bottom() - 100);
    QTest::mouseClick(consoleButton, Qt::LeftButton);
    ASSERT_TRUE(console.isVisible());
    EXPECT_TRUE(screen.contains(console.frameGeometry()))
        << console.frameGeometry().x() << "," << console.frameGeometry().y();
}

TEST_F(WindowLayoutTest, TheSetupWindowOpensCentredOnTheMainWindowBelowItsMenuBar)
{
    for (const int height : {560, 300}) {
        SCOPED_TRACE(height);
        openAt(700, height);
        tavrin::simulatedDevice().setActiveControllers(0);
        window->controller().tick().runOnce();
        processEvents();
        ControllerSetupWindow& setup = window->setupWindow();
        ASSERT_TRUE(setup.isVisible());
        // The window manager places the main window after it was shown.
        window->move(40, 30);
        processEvents();
        const QRect main = window->frameGeometry();
        const QRect frame = setup.frameGeometry();
        EXPECT_LE((frame.center() - main.center()).manhattanLength(), 2);
        const int belowMenuBar = window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())).y();
        EXPECT_GE(frame.top(), belowMenuBar);
        EXPECT_TRUE(main.contains(frame));
        EXPECT_TRUE(qttest::layoutFaults(setup).empty()) << joined(qttest::layoutFaults(setup));
        window.reset();
        processEvents();
        tavrin::simulatedDevice().setActiveControllers(2);
    }
}

}  // namespace
