// The configuration list on the real engine: rows from the three folders,
// their texts, checking with its exclusivity and reserved games, forcing and
// releasing, sorting, the stored enabled states across a restart, and the
// rescan.
#include <gtest/gtest.h>

#include "engine/core/VelkaroEngine.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/RuntimeTick.h"
#include "tests/runtime_app/RuntimeFixture.h"

namespace {

// Each helper looks up rows and games by their game name. Games are read from the real engine
// under its lock.
class ConfigList : public RuntimeFixture {
protected:
    ConfigListModel& model() { return controller->listModel(); }
    // Searches the model's current row order. After a sort or a rescan, the same name can give
    // another index. A missing name fails the test and gives -1.
    int rowOf(const std::string& name)
    {
        for (int i = 0; i < model().rowCount(); ++i)
            if (model().row(i).gameName == name)
                return i;
        ADD_FAILURE() << "no row " << name;
        return -1;
    }
    // Returns null when no game has that name. Callers that already hold the lock (enabled, and
    // tests that keep an EngineLock) call this too, so engineMutex has to let the same thread take
    // it again.
    IGame* game(const std::string& name)
    {
        EngineLock lock(engineMutex());
        for (IGame* g : controller->engine().getGameList())
            if (g->getGameName() == name)
                return g;
        return nullptr;
    }
    // Reads the engine's own enabled flag rather than the row's check box, so the tests can check
    // that the two agree.
    bool enabled(const std::string& name)
    {
        EngineLock lock(engineMutex());
        return game(name)->getEnabled();
    }
};

// Two program files and one user file, with an invisible game and a game whose binding names
// unknown elements.
TEST_F(ConfigList, RowsComeFromTheFoldersWithTheirTexts)
{
    writeProgramConfig("a.zvk", configFile({gameXml("Alpha", {"alpha"},
                                                    "<game_type>fps</game_type><game_mode>mouselook</game_mode>"
                                                    "<version>1.25</version><author>Ann</author>"
                                                    "<required_schema_version>1.2</required_schema_version>")}));
    writeProgramConfig("b.zvk", configFile({gameXml("Beta", {"beta"}, "<game_type>fps</game_type><game_mode>hybrid</game_mode>"),
                                            gameXml("Hidden", {"hidden"}, "<invisible>true</invisible>")}));
    writeUserConfig("u.zvk", configFile({gameXml("Broken", {"broken"},
                                                 "<binding><conditions><squeeze>P1R</squeeze></conditions>"
                                                 "<actions><explode>now</explode></actions></binding>"),
                                         gameXml("Other", {"other"}, "<game_mode>freelook</game_mode>")}));
    // Loads all configuration files and builds the rows.
    startController();

    // The user's file was loaded last and stands first; within a file the
    // games keep their order; the invisible game has no row.
    ASSERT_EQ(gameRows(), (QStringList{"Broken checked", "Other checked", "Beta checked", "Alpha checked"}));
    // One text per column, kConfigColumnCount in all. Beta and Other declare no version or schema,
    // and show "0" in both number columns. Alpha's version 1.25 shows as "1.2".
    struct Expected {
        const char* name;
        std::vector<std::string> texts;
    };
    const Expected expected[] = {
        {"Alpha", {"Alpha", "No", "a", "Ann", "1.2", "1.2", "Mouselook"}},
        {"Beta", {"Beta", "No", "b", "", "0", "0", "Hyrbrid"}},
        {"Other", {"Other", "No", "u", "", "0", "0", ""}},
    };
    for (const Expected& e : expected) {
        const ConfigRow& row = model().row(rowOf(e.name));
        for (int column = 0; column < kConfigColumnCount; ++column)
            EXPECT_EQ(row.text(column), e.texts[column]) << e.name << " column " << column;
    }
    // Broken has no entry above, because only its error column is checked: rfind at 0 tests that
    // the text starts with "Yes ".
    EXPECT_EQ(model().row(rowOf("Broken")).errors.rfind("Yes ", 0), 0u);

    // Clicking the broken row lists its error texts; clicking beside the rows
    // empties the list.
    model().rowClicked(rowOf("Broken"));
    EXPECT_FALSE(model().errorLines().isEmpty());
    EXPECT_TRUE(model().errorLines().first().startsWith("ERROR: unknown")) << model().errorLines().first().toStdString();
    // A row of -1 stands for a click beside the rows.
    model().rowClicked(-1);
    EXPECT_TRUE(model().errorLines().isEmpty());
}

// All three games share the executable "shooter". A and B also share the default mode, and B
// starts unchecked because it is marked alternate. Shooter Free runs in freelook, so it is left
// alone.
TEST_F(ConfigList, CheckingDisablesGamesOfTheSameExecutableAndMode)
{
    writeProgramConfig("shooter.zvk",
                       configFile({gameXml("Shooter A", {"shooter"}, "<game_type>fps</game_type>"),
                                   gameXml("Shooter B", {"shooter"}, "<game_type>fps</game_type><alternate>true</alternate>"),
                                   gameXml("Shooter Free", {"shooter"},
                                           "<game_type>fps</game_type><game_mode>freelook</game_mode>")}));
    startController();
    ASSERT_EQ(gameRows(), (QStringList{"Shooter A checked", "Shooter B unchecked", "Shooter Free checked"}));

    // Checking B unchecks A both in the model and in the engine.
    model().setRowChecked(rowOf("Shooter B"), true);
    EXPECT_EQ(gameRows(), (QStringList{"Shooter A unchecked", "Shooter B checked", "Shooter Free checked"}));
    EXPECT_FALSE(enabled("Shooter A"));
    EXPECT_TRUE(enabled("Shooter B"));
    EXPECT_TRUE(enabled("Shooter Free"));

    // Unchecking frees nothing: A is not checked again, and B stays enabled.
    model().setRowChecked(rowOf("Shooter Free"), false);
    EXPECT_FALSE(enabled("Shooter Free"));
    EXPECT_TRUE(enabled("Shooter B"));
}

// The reserved names globalZVK and default stand in the executable list. Both games are
// alternates, so they start unchecked.
TEST_F(ConfigList, CheckingMakesReservedGamesGlobalOrDefault)
{
    writeProgramConfig("reserved.zvk",
                       configFile({gameXml("Everywhere", {"globalZVK", "default"}, "<alternate>true</alternate>"),
                                   gameXml("Desktop", {"default"}, "<alternate>true</alternate>")}));
    startController();
    model().setRowChecked(rowOf("Everywhere"), true);
    model().setRowChecked(rowOf("Desktop"), true);
    // The lock is held to the test's end, over each game() call as well.
    EngineLock lock(engineMutex());
    EXPECT_EQ(controller->engine().getGlobalGame(), game("Everywhere"));
    EXPECT_EQ(controller->engine().getDefaultGame(), game("Desktop"));
    // Unchecking does not undo it.
    model().setRowChecked(rowOf("Desktop"), false);
    EXPECT_EQ(controller->engine().getDefaultGame(), game("Desktop"));
}

// "-default-game NAME" (the demo run of make run): that game is enabled and
// is the default game instead of the configurations' own, also when stored
// as unchecked and after a rescan; a name no game has changes nothing.
TEST_F(ConfigList, AGameNamedAtStartIsTheDefaultGame)
{
    // Each pass first stores Demo Game as unchecked. A named game therefore has to win over its
    // stored state, while an unknown name leaves that state and Desktop's default role in place.
    writeProgramConfig("desktop.zvk", configFile({gameXml("Desktop", {"default"})}));
    writeProgramConfig("demo.zvk", configFile({gameXml("Demo Game", {"demo_game"})}));
    settings.setText("Preferences", "skip_warning_dialog", "true");
    for (const char* name : {"Demo Game", "No Such Game"}) {
        SCOPED_TRACE(name);
        stopController();
        settings.setText("Games", "Demo Game", "false");
        defaultGame = name;
        startController();
        // The same checks are made on the fresh start and again after a rescan, whose queued work
        // processEvents runs.
        for (const bool rescanned : {false, true}) {
            if (rescanned) {
                controller->requestRescan();
                processEvents();
            }
            const bool named = defaultGame == "Demo Game";
            EngineLock lock(engineMutex());
            EXPECT_EQ(controller->engine().getDefaultGame(), game(named ? "Demo Game" : "Desktop"));
            EXPECT_EQ(enabled("Demo Game"), named);
            EXPECT_EQ(model().isChecked(rowOf("Demo Game")), named);
        }
    }
}

// Racer's window is in front, and the tick at 5 makes Racer the active game before anything is
// forced.
TEST_F(ConfigList, ForceAndRelease)
{
    writeProgramConfig("games.zvk", configFile({gameXml("Racer", {"racer"}), gameXml("Flyer", {"flyer"})}));
    startController();
    windows.showWindow("racer", "Racer");
    tickAt(5);
    {
        EngineLock lock(engineMutex());
        ASSERT_EQ(controller->engine().getActiveGame(), game("Racer"));
    }

    // Force on the game chosen for the window in front forces it.
    model().forceRow(rowOf("Racer"));
    EXPECT_TRUE(model().forcedLook());
    EXPECT_EQ(model().errorLines(), QStringList{"FORCED ZVK ON: Racer"});
    EXPECT_TRUE(model().isRowForced(rowOf("Racer")));
    windows.showWindow("flyer", "Flyer");
    tickAt(10);
    {
        EngineLock lock(engineMutex());
        EXPECT_EQ(controller->engine().getActiveGame(), game("Racer"));
    }

    // A click on the list releases it at the next tick.
    model().rowClicked(rowOf("Flyer"));
    EXPECT_FALSE(model().forcedLook());
    EXPECT_EQ(model().errorLines(), QStringList{"FORCED ZVK OFF"});
    tickAt(15);
    {
        EngineLock lock(engineMutex());
        EXPECT_FALSE(controller->engine().isForcedGame());
        EXPECT_EQ(controller->engine().getActiveGame(), game("Flyer"));
    }

    // Force on the forced game releases it.
    model().forceRow(rowOf("Flyer"));
    model().forceRow(rowOf("Flyer"));
    EXPECT_EQ(model().errorLines(), QStringList{"FORCED ZVK OFF"});
    tickAt(20);
    EngineLock lock(engineMutex());
    EXPECT_FALSE(controller->engine().isForcedGame());
}

// A row change asks for a release at the next tick. Forcing Flyer before that tick has to cancel
// it, or the tick would undo the new force.
TEST_F(ConfigList, ForcingAnotherRowDropsAPendingRelease)
{
    writeProgramConfig("games.zvk", configFile({gameXml("Racer", {"racer"}), gameXml("Flyer", {"flyer"})}));
    startController();
    model().forceRow(rowOf("Racer"));
    model().currentRowChanged(rowOf("Flyer"));  // releases, at the next tick
    model().forceRow(rowOf("Flyer"));
    tickAt(5);
    EngineLock lock(engineMutex());
    EXPECT_TRUE(controller->engine().isForcedGame());
    EXPECT_EQ(controller->engine().getActiveGame(), game("Flyer"));
}

// The versions "10", "1.1" and "2" compare as bytes, and '.' comes before '0'. Ascending order is
// therefore 1.1 (Alpha), 10 (beta), 2 (Gamma). The names sort without regard to case: "beta" falls
// between Alpha and Gamma, where by bytes it would come last.
TEST_F(ConfigList, SortingFlipsDirectionPerColumn)
{
    writeProgramConfig("a.zvk", configFile({gameXml("beta", {"b"}, "<version>10</version>"),
                                            gameXml("Alpha", {"a"}, "<version>1.1</version>"),
                                            gameXml("Gamma", {"g"}, "<version>2</version>")}));
    startController();
    auto names = [&] {
        QStringList list;
        for (int i = 0; i < model().rowCount(); ++i)
            list.append(QString::fromStdString(model().row(i).gameName));
        return list;
    };
    model().sortByColumn(kGameNameColumn);  // first click: descending
    EXPECT_EQ(names(), (QStringList{"Gamma", "beta", "Alpha"}));
    model().sortByColumn(kGameNameColumn);
    EXPECT_EQ(names(), (QStringList{"Alpha", "beta", "Gamma"}));
    model().sortByColumn(kVersionColumn);  // first click: ascending, by bytes
    EXPECT_EQ(names(), (QStringList{"Alpha", "beta", "Gamma"}));
    model().sortByColumn(kVersionColumn);
    EXPECT_EQ(names(), (QStringList{"Gamma", "beta", "Alpha"}));
    // Another column's click starts ascending again; check boxes move along.
    model().setRowChecked(0, false);
    model().sortByColumn(kGameNameColumn);
    EXPECT_EQ(gameRows(), (QStringList{"Alpha checked", "beta checked", "Gamma unchecked"}));
}

// A stored state under "Alpha" must not reach "Alpha Two". Beta is an alternate, but it comes back
// checked from its stored true.
TEST_F(ConfigList, EnabledStatesSurviveARestartByExactName)
{
    writeProgramConfig("games.zvk", configFile({gameXml("Alpha Two", {"alpha2"}), gameXml("Alpha", {"alpha"}),
                                                gameXml("Beta", {"beta"}, "<alternate>true</alternate>")}));
    startController();
    model().setRowChecked(rowOf("Alpha"), false);
    model().setRowChecked(rowOf("Beta"), true);
    stopController();
    // Stopping stores the state as the text "false" under the game's exact name.
    EXPECT_EQ(settings.text("Games", "Alpha"), QString("false"));

    startController();
    EXPECT_EQ(gameRows(), (QStringList{"Alpha Two checked", "Alpha unchecked", "Beta checked"}));
    EXPECT_FALSE(enabled("Alpha"));
    EXPECT_TRUE(enabled("Alpha Two"));
    EXPECT_TRUE(enabled("Beta"));
}

// With no stored states, the enabled reserved games become the engine's default and global games.
TEST_F(ConfigList, FirstRunMakesEnabledReservedGamesWork)
{
    writeProgramConfig("reserved.zvk", configFile({gameXml("Desktop", {"default"}), gameXml("Everywhere", {"globalZVK"})}));
    startController();
    EngineLock lock(engineMutex());
    EXPECT_EQ(controller->engine().getDefaultGame(), game("Desktop"));
    EXPECT_EQ(controller->engine().getGlobalGame(), game("Everywhere"));
}

// The user's game reserved as "force" stays active on both starts (ticks at 5 and 6), while
// Desktop keeps the default role.
TEST_F(ConfigList, AForcedConfigurationStaysActiveAfterTheStoredStates)
{
    writeProgramConfig("desktop.zvk", configFile({gameXml("Desktop", {"default"})}));
    writeUserConfig("forced.zvk", configFile({gameXml("Forced", {"force"})}));
    for (int start = 0; start < 2; ++start) {
        startController();
        tickAt(5 + start);
        EngineLock lock(engineMutex());
        EXPECT_EQ(controller->engine().getActiveGame(), game("Forced")) << "start " << start;
        EXPECT_EQ(controller->engine().getDefaultGame(), game("Desktop"));
    }
}

TEST_F(ConfigList, RescanLoadsChangedFilesAndKeepsStates)
{
    writeProgramConfig("a.zvk", configFile({gameXml("Alpha", {"alpha"})}));
    startController();
    model().setRowChecked(rowOf("Alpha"), false);
    model().forceRow(rowOf("Alpha"));
    writeUserConfig("mine.zvk", configFile({gameXml("Mine", {"alpha"}, "<alternate>true</alternate>")}));
    // The pending name is the new file's name without ".zvk", as configName holds it.
    model().setPendingConfigName("mine");
    // The view's recorded calls are emptied, so only the rescan's calls are counted.
    view.calls.clear();
    // Two requests made before events run give a single rescan, which the one "remember position"
    // call shows.
    controller->requestRescan();
    controller->requestRescan();
    processEvents();

    // One rescan; the forced game is released; the pending configuration is
    // checked anew (and, sharing Alpha's executable and mode, leaves it
    // unchecked).
    EXPECT_EQ(view.calls.count("remember position"), 1);
    EXPECT_TRUE(view.contains("restore position"));
    EXPECT_FALSE(model().forcedLook());
    // Mine comes from the user folder and stands first; checking it unchecks Alpha, whose
    // executable and mode it shares.
    EXPECT_EQ(gameRows(), (QStringList{"Mine checked", "Alpha unchecked"}));
    EXPECT_TRUE(enabled("Mine"));
}

}  // namespace
