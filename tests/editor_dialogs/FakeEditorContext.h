// An editor context for dialogs tested on their own: scripted services, a
// trace list, and a count of refreshes; no games and no lists.
#pragma once

#include "editor/main/EditorContext.h"
#include "editor/main/FakeEditorServices.h"

#include <string>
#include <vector>

namespace dialogtest {

class FakeEditorContext : public velkaro::editor::EditorContext {
public:
    std::vector<velkaro::editor::EditorGame*> games() const override { return {}; }
    velkaro::editor::EditorGame* currentGame() const override { return nullptr; }
    void setCurrentGame(velkaro::editor::EditorGame*) override {}
    std::string currentGroup() const override { return {}; }
    void setCurrentGroup(const std::string&) override {}
    void appendTrace(const std::string& line) override { trace_.push_back(line); }
    const std::vector<std::string>& traceLines() const override { return trace_; }
    void RefreshAll() override {}
    void CheckJoystickConfig(velkaro::editor::CZVKCondition*) override {}
    QTreeWidget* gamesListWidget() override { return nullptr; }
    QTreeWidget* bindingGroupListWidget() override { return nullptr; }
    velkaro::editor::FakeEditorServices& services() override { return services_; }

    std::vector<std::string>& trace() { return trace_; }

private:
    velkaro::editor::FakeEditorServices services_;
    std::vector<std::string> trace_;
};

}  // namespace dialogtest
