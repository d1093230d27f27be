// Files made to hurt, opened in the window: enormous counts and texts load
// and stay usable, texts are kept whole, and documents the reader refuses
// are reported without touching what is open.
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/model/EditorGame.h"
#include "editor/pages/CGameInfoDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <iterator>
#include <set>

namespace editortest {
namespace {

// Concatenates the piece the given number of times. The reserve sizes the result once for outputs
// as large as 20000 copies.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST_F(EditorWindowTest, EnormousCountsAndTextsLoadAndStayUsable) {
    std::string groups;
    // The set orders the names as plain strings, with "" first for the default row, so "group 10"
    // comes before "group 2". Taking the 1500th element predicts the name on row 1500 only if the
    // list sorts the same way.
    std::set<std::string> names = {""};
    for (int i = 0; i < 3000; ++i) {
        names.insert("group " + std::to_string(i));
        groups += "<binding_group><name>group " + std::to_string(i) + "</name><enabled>true</enabled></binding_group>";
    }
    // A full name of 1,048,576 characters, placed on the first game.
    const std::string longName(1 << 20, 'N');
    open("<game_list><game><full_name>" + longName + "</full_name>" + groups +
         repeat("<exe_name>x.exe</exe_name>", 20000) + "</game>" +
         repeat("<game><full_name>more</full_name></game>", 20000) + "</game_list>");
    // There are 20000 games named "more" plus the first game. The group rows are 3000 plus the
    // default.
    EXPECT_EQ(gamesList()->topLevelItemCount(), 20001);
    EXPECT_EQ(groupList()->topLevelItemCount(), 3001);
    EXPECT_EQ(qttest::child<QListWidget>(window().gameInfoPage(), "exeNames")->count(), 20000);

    // The long name survives an apply of the page.
    auto* author = qttest::child<QLineEdit>(window().gameInfoPage(), "author");
    // Typing into Author and then moving focus with Tab applies the page. The check then shows
    // that the apply wrote the million-character full name back uncut.
    author->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(author, "a");
    qttest::child<QLineEdit>(window().gameInfoPage(), "steamAppId")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window().currentGame()->getFullName(), longName);

    clickRow(groupList(), 1500);
    EXPECT_EQ(window().currentGroup(), *std::next(names.begin(), 1500));
    clickRow(gamesList(), 3);
    EXPECT_EQ(window().currentGame(), window().games()[3]);
}

TEST_F(EditorWindowTest, RefusedDocumentsAreReportedAndChangeNothing) {
    open(kTwoGames);
    // Two nested entities: full expansion would put 1000 × 1000 × 1000 characters into the name.
    const std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE game_list [<!ENTITY a \"" + std::string(1000, 'A') +
                             "\"><!ENTITY b \"" + repeat("&a;", 1000) + "\">]><game_list><game><full_name>" +
                             repeat("&b;", 1000) + "</full_name></game></game_list>";
    // 50000 binding groups nested inside one another.
    const std::string deep = "<game_list><game>" + repeat("<binding_group>", 50000) +
                             repeat("</binding_group>", 50000) + "</game></game_list>";
    const std::string markup = "<b>bold</b>";
    // The third text puts markup where an element name should be, so it is not well-formed.
    for (const std::string& text : {bomb, deep, "<" + markup + "/>"}) {
        const bool loaded = window().LoadConfigFile(writeFile("hostile.zvk", text));
        // The reader may either load a text without expanding it or refuse it. If it loads, the
        // names must stay small, and the two games are reopened for the next case. If it refuses,
        // the open games stay and exactly one error is shown.
        if (loaded) {
            // Read without expansion: nothing grew.
            for (EditorGame* game : window().games()) EXPECT_LT(game->getFullName().size(), 100000u);
            open(kTwoGames);
            continue;
        }
        EXPECT_EQ(window().games().size(), 2u);
        const std::vector<std::string> messages = takeMessages();
        ASSERT_EQ(messages.size(), 1u);
        // rfind starting at position 0 tests whether the message begins with this prefix.
        EXPECT_EQ(messages[0].rfind("Error: The file could not be opened:", 0), 0u);
    }
}

}  // namespace
}  // namespace editortest
