// End to end: a configuration opened through File > Open, one field edited
// through the widgets, saved with Ctrl+S; the engine then reads the saved
// file with exactly that edit and nothing else changed.
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/main/CNameDlg.h"
#include "editor/pages/CGameInfoDlg.h"
#include "gui/NumberTextField.h"
#include "tests/roundtrip/EngineSnapshot.h"
#include "tests/roundtrip/LineDiff.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>

namespace editortest {
namespace {

class EndToEndTest : public EditorWindowTest {
protected:
    // A copy of a file of the source tree in the test's folder.
    QString copyOf(const std::string& sourceFile) {
        const std::string target = folder_->path() + "/" + std::filesystem::path(sourceFile).filename().string();
        std::filesystem::copy_file(std::string(VELKARO_SOURCE_DIR) + "/" + sourceFile, target);
        return QString::fromStdString(target);
    }
    void openThroughTheMenu(const QString& path) {
        services_.chooseOpenFile(path);
        trigger("fileOpen");
        ASSERT_EQ(window().filePath(), path);
    }
    template <typename T>
    T* pageControl(const char* name) {
        return qttest::child<T>(window().gameInfoPage(), name);
    }
};

TEST_F(EndToEndTest, EditedFullNameIsTheOnlyChangeTheEngineSees) {
    const QString path = copyOf("tests/editor_model/corpus/game_information.zvk");
    const std::vector<std::string> before = roundtrip::engineSnapshot(path.toStdString());
    openThroughTheMenu(path);

    auto* fullName = pageControl<QLineEdit>("fullName");
    ASSERT_EQ(fullName->text(), "Corpus Shooter");
    fullName->setFocus(Qt::MouseFocusReason);
    fullName->end(false);
    QTest::keyClicks(fullName, " Deluxe");
    pageControl<QLineEdit>("author")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);

    const std::vector<std::string> after = roundtrip::engineSnapshot(path.toStdString());
    const std::string config = " config [game_information]";
    EXPECT_EQ(roundtrip::lineDiff(before, after),
              (std::vector<std::string>{"- g0 name: [Corpus Shooter]" + config,
                                        "+ g0 name: [Corpus Shooter Deluxe]" + config}));
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(EndToEndTest, ExecutableAddedThroughTheNameDialogIsTheOnlyChange) {
    const QString path = copyOf("tests/editor_model/corpus/pointers_and_joysticks.zvk");
    const std::vector<std::string> before = roundtrip::engineSnapshot(path.toStdString());
    openThroughTheMenu(path);
    const size_t games = window().games().size();

    qttest::onNextModal([](QWidget* dialog) {
        EditorWindowTest::typeInto(dialog, "nameEdit", "C:\\Program Files\\Game\\added.exe");
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    QTest::mouseClick(pageControl<QToolButton>("newExeName"), Qt::LeftButton);
    trigger("fileSave");

    ASSERT_EQ(window().games().size(), games);
    const std::vector<std::string> diff = roundtrip::lineDiff(before, roundtrip::engineSnapshot(path.toStdString()));
    ASSERT_EQ(diff.size(), 2u) << testing::PrintToString(diff);
    EXPECT_EQ(diff[0].rfind("- g0 exe_names: ", 0), 0u);
    EXPECT_EQ(diff[1], "+" + diff[0].substr(1) + "[added.exe]");
}

// A version typed with a comma reads as the number before it. The box, the
// game the editor refills the page from, the saved file and the engine's
// reading of it all hold that one number: left for a button that refills
// the page, and saved while the box still has the focus.
TEST_F(EndToEndTest, TheVersionShownIsTheVersionSavedAndRead) {
    const QString path = copyOf("tests/editor_model/corpus/game_information.zvk");
    const std::vector<std::string> before = roundtrip::engineSnapshot(path.toStdString());
    openThroughTheMenu(path);
    auto* version = pageControl<NumberTextField>("version");
    ASSERT_EQ(version->text(), "2.5");
    const auto typeVersion = [&](const char* typed) {
        // Back in the main window after a dialog.
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        QTest::mouseClick(version->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(version->hasFocus());
        QWidget* typedInto = QApplication::focusWidget();
        QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(typedInto, QString::fromLatin1(typed));
        ASSERT_EQ(version->text(), QString::fromLatin1(typed));
    };

    typeVersion("2,5");
    // Clicking New Binding Group leaves the box; the new group refills the page.
    qttest::onNextModal([](QWidget* widget) {
        auto* dialog = qobject_cast<velkaro::editor::CNameDlg*>(widget);
        ASSERT_NE(dialog, nullptr);
        EditorWindowTest::typeInto(dialog, "nameEdit", "added");
        EditorWindowTest::clickDialogButton(dialog, "ok");
    });
    QTest::mouseClick(control<QAbstractButton>("newBindingGroup"), Qt::LeftButton);
    ASSERT_EQ(window().currentGroup(), "added");
    EXPECT_EQ(version->text(), "2.000");
    trigger("fileSave");
    EXPECT_NE(readFile(path).find("<version>2.000</version>"), std::string::npos);
    EXPECT_EQ(roundtrip::lineDiff(before, roundtrip::engineSnapshot(path.toStdString())),
              (std::vector<std::string>{"- g0 version: 2.5 requires 1.10000002", "+ g0 version: 2 requires 1.10000002",
                                        "+ g0 group [added]: 0"}));

    // Save As while the box is still being typed in.
    typeVersion("3,75");
    const QString copy = QString::fromStdString(folder_->path() + "/copy.zvk");
    services_.chooseSaveFile(copy);
    trigger("fileSaveAs");
    EXPECT_EQ(version->text(), "3.000");
    EXPECT_NE(readFile(copy).find("<version>3.000</version>"), std::string::npos);
    EXPECT_EQ(window().currentGame()->getVersion(), "3.000");
    EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
}  // namespace editortest
