/*
 * Drives the editor's main window the way a user would, for the tests built on this fixture. SetUp
 * gives the scripted services a private configuration folder, then builds the window on them,
 * shows it and waits for it to become active. TearDown checks that every scripted dialog, answer
 * and file was used and that nothing unscripted was asked. The helpers in between find controls by
 * object name, click and type through QTest's synthetic events, and read back rows, selections,
 * files and recorded messages. takeMessages empties the services' records, so each call sees only
 * what came since the previous one.
 */
#include "tests/editor_main/EditorWindowFixture.h"

#include "editor/model/EditorGame.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

namespace editortest {

// Alpha has one binding outside any group and one in each of two groups, one enabled and one not;
// Beta has no author, type or mode.
const char* const kTwoGames = R"(<?xml version="1.0" encoding="UTF-8"?>
<game_list>
  <game>
    <full_name>Alpha</full_name>
    <author>First author</author>
    <exe_name>alpha.exe</exe_name>
    <game_type>fps</game_type>
    <game_mode>freelook</game_mode>
    <binding>
      <name>Jump</name>
      <conditions><button><controller>P1R</controller><which>1</which></button></conditions>
      <actions><key>space</key></actions>
    </binding>
    <binding_group>
      <name>combat</name>
      <enabled>true</enabled>
      <binding>
        <name>Fire</name>
        <conditions><trigger><controller>P1R</controller></trigger></conditions>
        <actions><mouse_button><which>left</which></mouse_button></actions>
      </binding>
    </binding_group>
    <binding_group>
      <name>menu</name>
      <enabled>false</enabled>
      <binding>
        <name>Back</name>
        <conditions><button><controller>P1L</controller><which>2</which></button></conditions>
        <actions><key>esc</key></actions>
      </binding>
    </binding_group>
  </game>
  <game>
    <full_name>Beta</full_name>
    <exe_name>beta</exe_name>
    <binding>
      <name>Use</name>
      <conditions><button><controller>P1R</controller><which>2</which></button></conditions>
      <actions><key>e</key></actions>
    </binding>
  </game>
</game_list>
)";

void EditorWindowTest::SetUp() {
    folder_ = std::make_unique<velkarotest::TempFolder>("velkaro-editor-test");
    // The folder is set on the services before the window is constructed on them.
    services_.setConfigurationFolder(QString::fromStdString(folder_->path()));
    window_ = std::make_unique<CVelkaroEditorDlgg>(services_, devMode_);
    window_->show();
    window_->activateWindow();
    // A fatal failure here ends the test before its body runs, so no click or key is sent to a
    // window that never became active.
    ASSERT_TRUE(waitUntilActive(window_.get()));
}

bool EditorWindowTest::waitUntilActive(QWidget* shown) { return QTest::qWaitForWindowActive(shown); }

void EditorWindowTest::TearDown() {
    // Each count is of scripted items left unused, so a nonzero one means the test expected
    // something the window never asked for.
    EXPECT_EQ(qttest::dropPendingModalActions(), 0) << "a dialog the test expected never opened";
    // The streamed front() is evaluated only when the check fails, that is, only when the list is
    // not empty.
    EXPECT_TRUE(services_.unscripted().empty()) << services_.unscripted().front().toStdString();
    EXPECT_EQ(services_.pendingAnswers(), 0u) << "an answer the test scripted was never asked for";
    EXPECT_EQ(services_.pendingFiles(), 0u) << "a file the test scripted was never asked for";
    // Closing asks nothing more of the script.
    window_->hide();
    window_.reset();
}

QString EditorWindowTest::writeFile(const std::string& name, const std::string& text) const {
    return QString::fromStdString(folder_->write(name, text));
}

void EditorWindowTest::open(const std::string& text, const std::string& name) {
    ASSERT_TRUE(window_->LoadConfigFile(writeFile(name, text)));
}

std::string EditorWindowTest::readFile(const QString& path) const {
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

QTreeWidget* EditorWindowTest::gamesList() const { return control<QTreeWidget>("gamesList"); }
QTreeWidget* EditorWindowTest::groupList() const { return control<QTreeWidget>("bindingGroupList"); }

std::vector<std::string> EditorWindowTest::rows(QTreeWidget* list) const {
    std::vector<std::string> texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        // Joins the first two columns with '|', so a row whose second column is empty reads like
        // "Alpha|".
        texts.push_back((item->text(0) + QLatin1Char('|') + item->text(1)).toStdString());
    }
    return texts;
}

int EditorWindowTest::highlightedRow(QTreeWidget* list) const {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // The result is -1 both when nothing is selected and when several rows are.
    return selected.size() == 1 ? list->indexOfTopLevelItem(selected.constFirst()) : -1;
}

std::vector<std::string> EditorWindowTest::groupNames(const EditorGame& game) const {
    std::vector<std::string> names;
    // One entry per group, in the order getBindingGroups yields them.
    for (const auto& [name, enabled] : game.getBindingGroups()) names.push_back(name + "=" + enabled);
    return names;
}

void EditorWindowTest::clickButton(const char* name) {
    auto* button = control<QAbstractButton>(name);
    // A fatal assertion inside a helper returns only from the helper; the calling test goes on
    // unless it checks for the failure.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void EditorWindowTest::clickRow(QTreeWidget* list, int row) {
    // Scrolling first puts the row's rectangle inside the viewport, where the click at its centre
    // lands.
    list->scrollToItem(list->topLevelItem(row));
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void EditorWindowTest::doubleClickRow(QTreeWidget* list, int row) {
    list->scrollToItem(list->topLevelItem(row));
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    // The double click is preceded by a single click on the same point, so the row is selected
    // before the double click arrives, as it would be with a real mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void EditorWindowTest::trigger(const char* actionName) {
    // findChild searches the window's whole tree of children for an action with this object name.
    auto* action = window_->findChild<QAction*>(QString::fromLatin1(actionName));
    ASSERT_NE(action, nullptr) << actionName;
    action->trigger();
}

void EditorWindowTest::pressKey(int key, Qt::KeyboardModifiers modifiers) {
    // When no widget has the focus, the key goes to the window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void EditorWindowTest::typeInto(QWidget* dialog, const char* editName, const QString& text) {
    auto* edit = qttest::child<QLineEdit>(dialog, editName);
    // A missing edit is skipped without a failure being recorded here.
    if (!edit) return;
    edit->selectAll();
    edit->setFocus();
    // After selectAll, typed text replaces the old text; for an empty string, keyClicks would type
    // nothing, so Delete erases the selection instead.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void EditorWindowTest::clickDialogButton(QWidget* dialog, const char* buttonName) {
    auto* button = qttest::child<QPushButton>(dialog, buttonName);
    if (button) QTest::mouseClick(button, Qt::LeftButton);
}

void EditorWindowTest::expectGrowthByRules(QWidget* within, std::span<const GrowthRule> rules) {
    window_->resize(1000, 700);
    // The zero wait runs pending events, so the layout has applied the first size before the
    // geometries are measured.
    QTest::qWait(0);
    std::vector<QRect> before;
    for (const auto& rule : rules) before.push_back(qttest::child<QWidget>(within, rule.name)->geometry());
    window_->resize(1100, 800);  // 100 x 100 more: halves of 50
    for (size_t i = 0; i < rules.size(); ++i) {
        const auto& r = rules[i];
        const QRect& was = before[i];
        EXPECT_EQ(qttest::child<QWidget>(within, r.name)->geometry(),
                  QRect(was.x() + 50 * r.right, was.y() + 50 * r.down, was.width() + 50 * r.wider,
                        was.height() + 50 * r.taller))
            << r.name;
    }
}

std::vector<std::string> EditorWindowTest::takeMessages() {
    std::vector<std::string> texts;
    for (const auto& message : services_.messages()) {
        texts.push_back((message.caption + QStringLiteral(": ") + message.text).toStdString());
    }
    // The texts are copied before the records are cleared, so the next call returns only later
    // messages.
    services_.clearRecords();
    return texts;
}

}  // namespace editortest
