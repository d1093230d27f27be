// A main window on scripted services, shown offscreen, with a private folder
// for configuration files, and helpers to drive it as a user does.
#pragma once

#include <gtest/gtest.h>

#include "editor/main/CVelkaroEditorDlgg.h"
#include "editor/main/FakeEditorServices.h"
#include "tests/qt_support/ModalDialogs.h"
#include "tests/support/TempFolder.h"

#include <QString>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QTreeWidget;
class QWidget;

namespace editortest {

using velkaro::editor::CVelkaroEditorDlgg;
using velkaro::editor::EditorGame;
using velkaro::editor::FakeEditorServices;
using velkaro::editor::FileDialogRequest;

// Two games: "Alpha" (fps, freelook; groups "", "combat" and "menu") and
// "Beta" (no type; the default group only).
extern const char* const kTwoGames;

class EditorWindowTest : public testing::Test {
public:
    // The modal dialog's controls.
    static void typeInto(QWidget* dialog, const char* editName, const QString& text);
    static void clickDialogButton(QWidget* dialog, const char* buttonName);

protected:
    void SetUp() override;
    void TearDown() override;
    // Waits until the window just shown is the active one; true once it is.
    virtual bool waitUntilActive(QWidget* shown);

    // Writes a file into the folder; returns its path.
    QString writeFile(const std::string& name, const std::string& text) const;
    // Loads the text as a configuration file (asserting that it loads).
    void open(const std::string& text, const std::string& name = "games.zvk");
    std::string readFile(const QString& path) const;

    CVelkaroEditorDlgg& window() { return *window_; }
    template <typename T>
    T* control(const char* name) const {
        return qttest::child<T>(window_.get(), name);
    }
    QTreeWidget* gamesList() const;
    QTreeWidget* groupList() const;
    // Texts of a list's rows, "name|second column".
    std::vector<std::string> rows(QTreeWidget* list) const;
    // The highlighted row, -1 for none.
    int highlightedRow(QTreeWidget* list) const;
    std::vector<std::string> groupNames(const EditorGame& game) const;

    void clickButton(const char* name);
    void clickRow(QTreeWidget* list, int row);
    void doubleClickRow(QTreeWidget* list, int row);
    // Runs a menu command by its action name ("fileSave", ...).
    void trigger(const char* actionName);
    // Presses a key on the widget that has the focus (or the window).
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // How a control follows the window's growth: how far it moves right and
    // down and how much wider and taller it grows, in halves of the growth.
    struct GrowthRule {
        const char* name;
        int right, down, wider, taller;
    };
    // Sizes the window to 1000 x 700, then grows it by 100 x 100 and checks
    // each control (found by name inside `within`: the window, or a page
    // that grows with it) against its rule.
    void expectGrowthByRules(QWidget* within, std::span<const GrowthRule> rules);

    // Every message asked or shown since the last call, "caption: text".
    std::vector<std::string> takeMessages();

    FakeEditorServices services_;
    std::unique_ptr<velkarotest::TempFolder> folder_;
    std::unique_ptr<CVelkaroEditorDlgg> window_;
    bool devMode_ = false;
};

}  // namespace editortest
