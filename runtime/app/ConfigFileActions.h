// The configuration file actions of the menus, on the list's selected rows:
// edit in the editor (Open, Edit, Open Selected), duplicate, rename, delete,
// show in the file manager, a new configuration from the template, the
// editor without a file, and the SDK's 3D demo. Configurations that come
// with the program are protected by a warning before editing, renaming or
// deleting them, unless in developer mode ("-dev"). Actions that change files
// end with a rescan. No action replaces or loses a file that is already
// there.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class MessagePrompter;
class ProgramLauncher;
class RuntimeController;

class ConfigFileActions {
public:
    struct Services {
        MessagePrompter& prompter;
        ProgramLauncher& launcher;
    };
    // What the actions need of the list on screen.
    class Selection {
    public:
        virtual ~Selection() = default;
        // The row of the single-row actions; -1 for none.
        virtual int selectedRow() const = 0;
        // Every selected row, in list order.
        virtual std::vector<int> selectedRows() const = 0;
        virtual void setSelectionMark(int row) = 0;
    };
    // Asks for a configuration's new name, showing the current one under the
    // prompt; nothing when the user cancels.
    using NameAsker = std::function<std::optional<QString>(const QString& name, const QString& prompt)>;

    ConfigFileActions(Services services, RuntimeController& controller, Selection& selection, NameAsker askName);

    void OnEditConfig();
    void OnDuplicateConfig();
    void OnRenameConfig();
    void OnDeleteConfigs();
    void OnOpenFileLocation();
    void OnNewConfig();
    void OnRunSimple3d();
    // The editor with that configuration file, or with none (an empty path):
    // started by its path with the path as its one argument.
    void StartEditor(const std::filesystem::path& path);

    // The SDK folder in the first of Steam's folders under the home folder
    // that holds it; empty when none does.
    std::filesystem::path GetSteamSdkFolder() const;

private:
    // The row's config name and its file; false (after the message) when no
    // row is selected.
    bool selectedConfig(int& row, std::string& configName, std::filesystem::path& path);
    bool isShipped(const std::filesystem::path& path) const;
    // The warning before changing a shipped configuration; true to go on.
    bool confirmShippedChange(const std::filesystem::path& path, const QString& text);

    Services services_;
    RuntimeController& controller_;
    Selection& selection_;
    NameAsker askName_;
};
