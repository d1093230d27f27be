// A binding holding one action of every type the New Action picker offers,
// each made through its dialog as the Bindings page makes it (OK on the
// dialog of a new action), saved as the editor saves a file: the engine
// reads the file with every action and without an error or warning text.
#include "tests/editor_actions/ActionDriving.h"

#include "editor/dialogs/ActionTypes.h"
#include "editor/model/EditorBinding.h"
#include "editor/model/EditorGame.h"
#include "editor/model/GameFileLoader.h"
#include "editor/model/GameFileWriter.h"
#include "engine/bindings/Binding.h"
#include "engine/core/Game.h"
#include "tests/editor_dialogs/BaseDialogDriving.h"
#include "tests/editor_model/ModelTestSupport.h"

#include <QTest>

#include <map>

namespace actiontest {
namespace {

using namespace velkaro::editor;

// What a user fills in before OK where the dialog's default names nothing
// (a binding or group to act on, a string to type, a key).
const std::map<std::string, Driver>& fillIns() {
    static const std::map<std::string, Driver> kFillIns = {
        {"Disable Binding", [](QWidget* d) { typeText(d, "bindingName", "Every action"); }},
        {"Enable Binding", [](QWidget* d) { typeText(d, "bindingName", "Every action"); }},
        {"Reset Binding", [](QWidget* d) { typeText(d, "bindingName", "Every action"); }},
        {"Disable Binding Group", [](QWidget* d) { typeText(d, "bindingName", "menus"); }},
        {"Enable Binding Group", [](QWidget* d) { typeText(d, "bindingName", "menus"); }},
        {"Type String", [](QWidget* d) { typeText(d, "string", "gg"); }},
        // A new key's dialog takes the next key pressed.
        {"Key", [](QWidget* d) { QTest::keyClick(d->focusWidget(), Qt::Key_F); }},
    };
    return kFillIns;
}

// The engine's reader of configuration files, without an engine around it.
class FileReader : public Game {
public:
    using Game::parseFile;
};

constexpr const char* kSkeleton =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<game_list><game><full_name>Every Action</full_name><exe_name>every.exe</exe_name>"
    "<binding><name>Every action</name><conditions><button><controller>P1R</controller><which>1</which></button>"
    "</conditions><actions></actions></binding></game></game_list>\n";

TEST(SavedActionsEngineTest, TheEngineReadsOneOfEveryActionMadeThroughTheDialogsWithoutErrorOrWarning) {
    dialogtest::FakeEditorContext context;
    modeltest::TempFolder folder;
    std::vector<std::unique_ptr<EditorGame>> games;
    std::string error;
    ASSERT_TRUE(loadGameConfigurationFile(folder.write("skeleton.zvk", kSkeleton), games, error)) << error;
    ASSERT_EQ(games.size(), 1u);
    EditorBinding* binding = games[0]->getBindings().at(0);

    size_t made = 0;
    for (const ActionType& type : actionTypes()) {
        std::unique_ptr<CZVKAction> action = type.create();
        const auto fillIn = fillIns().find(type.displayName);
        ASSERT_TRUE(edit(context, *action, true, [&](QWidget* dialog) {
            if (fillIn != fillIns().end()) fillIn->second(dialog);
            dialogtest::click(dialog, "ok");
        })) << type.displayName;
        binding->addAction(std::move(action));
        ++made;
    }
    ASSERT_EQ(made, actionTypes().size());

    const std::string saved = folder.file("every_action.zvk");
    ASSERT_TRUE(saveGameConfigurationFile({games[0].get()}, saved, error)) << error;

    std::vector<Game*> read = FileReader::parseFile(saved);
    ASSERT_EQ(read.size(), 1u);
    const GameParseErrorStatus status = read[0]->getParseErrorStatus();
    EXPECT_FALSE(status.has_error);
    for (const std::string& text : status.errors) ADD_FAILURE() << "error: " << text;
    for (const std::string& text : status.warnings) ADD_FAILURE() << "warning: " << text;
    ASSERT_EQ(read[0]->getBindings().size(), 1u);
    EXPECT_EQ(read[0]->getBindings()[0]->getActions().size(), made);
    for (Game* game : read) delete game;
}

}  // namespace
}  // namespace actiontest
