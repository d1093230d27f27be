/*
 * Carries out the configuration file actions on the row or rows the Selection reports, finding
 * each row's file through findConfigFileOfName with the controller's folders. The single-row
 * actions start with selectedConfig. Any action that changes a shipped file (one outside the user
 * folder) first passes confirmShippedChange, which developer mode skips. Files change only through
 * copyWithoutReplacing, renameWithoutReplacing and deleteFile, whose FileResult picks the message
 * that is shown. Most actions that change files end with requestRescan, so the list is rebuilt
 * from the disk.
 */
#include "runtime/app/ConfigFileActions.h"

#include <QUrl>
#include <cstdio>

#include "gui/MessagePrompter.h"
#include "gui/ProgramLauncher.h"
#include "runtime/app/ConfigFolders.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/FileOperations.h"
#include "runtime/app/RuntimeController.h"
#include "runtime/app/ShellOpen.h"

namespace {

using Answer = MessagePrompter::Answer;
using Buttons = MessagePrompter::Buttons;
using Icon = MessagePrompter::Icon;

const QString kNoSelection = QStringLiteral("You must first select an ZVK");
const QString kEditWarning = QStringLiteral(
    "Editing a default configuration file is not recommended. You should duplicate this configuration and edit the "
    "new configuration file. \n\nAre you sure you want to edit this file?");
const QString kRenameWarning = QStringLiteral(
    "Renaming a default configuration files is not recommended. \n\nAre you sure you want to rename this file?");
const QString kDeleteWarning = QStringLiteral(
    "Deleting a default configuration files is not recommended. \n\nAre you sure you want to delete this file?");

// The editor program of the program folder.
constexpr const char* kEditorProgram = "VelkaroEditor";
// The SDK's demo: in the program folder, or in the SDK that Steam installed.
constexpr const char* kSimple3dProgram = "tavrin_simple3d";
constexpr const char* kSteamSdkFolder = "steamapps/common/tavrin sdk/tavrinSDK";
constexpr const char* kSteamSimple3d = "samples/win32/tavrin_simple3d/tavrin_simple3d.exe";
// Steam's folders under the home folder.
constexpr const char* kSteamFolders[] = {".local/share/Steam", ".steam/steam", ".steam/root"};

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Only the last component is shown: "/home/u/configs/a-copy.zvk" gives "a-copy.zvk".
QString text(const std::filesystem::path& path)
{
    return QString::fromStdString(path.filename().string());
}

// An empty path, or one whose state cannot be read, counts as absent; the error code keeps
// exists() from throwing.
bool pathExists(const std::filesystem::path& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

void printLine(const std::string& line)
{
    // Flushed at once so the line is written now rather than when the buffer fills, which matters
    // when standard output is a pipe or a file.
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

ConfigFileActions::ConfigFileActions(Services services, RuntimeController& controller, Selection& selection,
                                     NameAsker askName)
    : services_(services), controller_(controller), selection_(selection), askName_(std::move(askName))
{
}

bool ConfigFileActions::selectedConfig(int& row, std::string& configName, std::filesystem::path& path)
{
    row = selection_.selectedRow();
    // A row outside the model's current rows counts as no selection and shows the error.
    if (row < 0 || row >= controller_.listModel().rowCount()) {
        services_.prompter.ask(QStringLiteral("Error!"), kNoSelection);
        return false;
    }
    configName = controller_.listModel().row(row).configName;
    // An empty path here means that no file of that name was found in any folder; callers still go
    // on.
    path = findConfigFileOfName(controller_.folders(), configName);
    return true;
}

bool ConfigFileActions::isShipped(const std::filesystem::path& path) const
{
    // A file that was not found counts as shipped.
    if (path.empty())
        return true;
    // Prefix test on the path text: with userFolder "/h/Docs/V", "/h/Docs/V/configs/a.zvk" is the
    // user's, and any other path, such as the program folder's configs, is shipped. The added "/"
    // keeps a sibling such as "/h/Docs/V2/..." from matching.
    const std::string user = controller_.folders().userFolder.string() + "/";
    return path.string().compare(0, user.size(), user) != 0;
}

bool ConfigFileActions::confirmShippedChange(const std::filesystem::path& path, const QString& warning)
{
    // Developer mode and the user's own files go on without asking; otherwise only a Yes goes on.
    if (controller_.devMode() || !isShipped(path))
        return true;
    return services_.prompter.ask(QStringLiteral("Warning!"), warning, Buttons::YesNo, Icon::Warning) == Answer::Yes;
}

void ConfigFileActions::StartEditor(const std::filesystem::path& path)
{
    // An empty path starts the editor with no file; a named file that is missing prints a line and
    // starts nothing.
    if (!path.empty() && !pathExists(path)) {
        printLine(path.string() + " doesn't exist");
        return;
    }
    const std::filesystem::path editor = controller_.folders().programFolder / kEditorProgram;
    // When the editor cannot be started, the only result is a printed line.
    if (!services_.launcher.startProgram(QString::fromStdString(editor.string()), {QString::fromStdString(path.string())}))
        printLine("CreateProcess failed.");
}

void ConfigFileActions::OnEditConfig()
{
    int row = -1;
    std::string configName;
    std::filesystem::path path;
    if (!selectedConfig(row, configName, path))
        return;
    if (!confirmShippedChange(path, kEditWarning))
        return;
    StartEditor(path);
}

void ConfigFileActions::OnDuplicateConfig()
{
    int row = -1;
    std::string configName;
    std::filesystem::path source;
    if (!selectedConfig(row, configName, source))
        return;
    // Nothing changes unless the user answers Yes.
    if (services_.prompter.ask(QStringLiteral("Velkaro™ 2"),
                               QStringLiteral("Create a new configuration file from ") + text(configName) +
                                   QStringLiteral("?"),
                               Buttons::YesNo) != Answer::Yes)
        return;
    const std::filesystem::path folder = controller_.folders().userConfigFolder();
    std::error_code error;
    // Errors are ignored here: a folder that cannot be made shows up as a failed copy below.
    std::filesystem::create_directories(folder, error);
    // "X.ZVK" gives "X-copy.zvk", as "x" gives "x-copy.zvk".
    const std::string copyName = configStem(configName) + "-copy";
    const std::filesystem::path destination = folder / (copyName + ".zvk");
    // An existing copy stays as it is, and is the one opened.
    const FileResult copied = copyWithoutReplacing(source, destination);
    // A failed copy is reported, but the steps below still run, and StartEditor then prints that
    // the file does not exist.
    if (copied == FileResult::Failed) {
        services_.prompter.ask(QStringLiteral("Error!"), text(destination) + QStringLiteral(" could not be created."),
                               Buttons::Ok, Icon::Error);
    }
    selection_.setSelectionMark(row + 1);
    StartEditor(destination);
    // The pending name is set before the rescan is requested, so that it is in place when the list
    // is rebuilt.
    controller_.listModel().setPendingConfigName(copyName);
    controller_.requestRescan();
}

void ConfigFileActions::OnRenameConfig()
{
    int row = -1;
    std::string configName;
    std::filesystem::path path;
    if (!selectedConfig(row, configName, path))
        return;
    const QString gameName = text(controller_.listModel().row(row).gameName);
    const std::optional<QString> typed =
        askName_(text(configName), QStringLiteral("Rename the ZVK associated with ") + gameName + QStringLiteral("?"));
    if (!typed)
        return;
    // Looked up again after the prompt, so the file renamed is the one present once the user has
    // answered, not the one found before the dialog opened.
    path = findConfigFileOfName(controller_.folders(), configName);
    if (!confirmShippedChange(path, kRenameWarning))
        return;
    // The typed name only names a file in the configuration's own folder.
    const std::string name = typed->toStdString();
    // A refused name only shows a message; the rescan at the end still runs.
    if (!isPlainFileName(name)) {
        services_.prompter.ask(QStringLiteral("Rename ZVK"),
                               QStringLiteral("A configuration name cannot be empty or hold \"/\", \"\\\" or \"..\"."),
                               Buttons::Ok, Icon::Error);
    } else {
        // Example: typing "new" for configs/old.zvk gives configs/new.zvk, and typing "New.ZVK"
        // keeps that name whole.
        const std::filesystem::path target = path.parent_path() / configFileNameFor(name);
        // A file that was not found gives Failed without touching the disk; an existing target
        // gives Exists and is left as it is.
        const FileResult result = path.empty() ? FileResult::Failed : renameWithoutReplacing(path, target);
        if (result == FileResult::Exists) {
            services_.prompter.ask(QStringLiteral("Rename ZVK"),
                                   text(target) + QStringLiteral(" already exists. Nothing was renamed."), Buttons::Ok,
                                   Icon::Error);
        } else if (result == FileResult::Failed) {
            services_.prompter.ask(QStringLiteral("Rename ZVK"),
                                   text(configFileNameFor(configName)) + QStringLiteral(" could not be renamed."), Buttons::Ok,
                                   Icon::Error);
        }
    }
    // Rescanned whatever the outcome, also after a refused name or a failure.
    controller_.requestRescan();
}

void ConfigFileActions::OnDeleteConfigs()
{
    // Unlike the single-row actions, this takes every selected row, in list order.
    const std::vector<int> rows = selection_.selectedRows();
    ConfigListModel& model = controller_.listModel();
    if (rows.empty()) {
        services_.prompter.ask(QStringLiteral("Error!"), kNoSelection);
        return;
    }
    // A single row names its file as configFileNameFor gives it; several rows get one general
    // question.
    const QString question =
        rows.size() == 1 ? QStringLiteral("Are you sure you want to delete ") +
                               text(configFileNameFor(model.row(rows[0]).configName)) + QStringLiteral("?")
                         : QStringLiteral("Are you sure you want to delete multilple files?");
    if (services_.prompter.ask(QStringLiteral("Velkaro™ 2"), question, Buttons::YesNo) != Answer::Yes)
        return;
    // The rows' names first: a rescan must not change them under the loop.
    std::vector<std::string> names;
    for (const int row : rows)
        names.push_back(model.row(row).configName);
    bool deleted = false;
    // Each shipped file gets its own warning, so with three shipped files the user is asked three
    // times; a No to any one stops the rest.
    for (const std::string& name : names) {
        const std::filesystem::path path = findConfigFileOfName(controller_.folders(), name);
        if (!confirmShippedChange(path, kDeleteWarning)) {
            // What was deleted so far stays deleted, and the list shows it.
            if (deleted)
                controller_.requestRescan();
            return;
        }
        // Only Done and ReadOnly are told apart; any other result passes without a message, and
        // the rescan shows what is left.
        const FileResult result = deleteFile(path);
        if (result == FileResult::Done) {
            deleted = true;
        } else if (result == FileResult::ReadOnly) {
            services_.prompter.ask(QStringLiteral("ERROR"), QStringLiteral("Failed, file is read only"), Buttons::Ok,
                                   Icon::Error);
        }
    }
    // Rescanned after the loop even when nothing was deleted.
    controller_.requestRescan();
}

void ConfigFileActions::OnOpenFileLocation()
{
    const int row = selection_.selectedRow();
    // With no selection this does nothing and shows no message, unlike the other single-row
    // actions.
    if (row < 0 || row >= controller_.listModel().rowCount())
        return;
    const std::filesystem::path path =
        findConfigFileOfName(controller_.folders(), controller_.listModel().row(row).configName);
    if (!path.empty()) {
        services_.launcher.showInFileManager(QString::fromStdString(path.string()));
        return;
    }
    // Not found: the user's configurations, with nothing selected.
    const std::filesystem::path folder = controller_.folders().userConfigFolder();
    if (pathExists(folder))
        services_.launcher.openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

void ConfigFileActions::OnNewConfig()
{
    const ConfigFolders& folders = controller_.folders();
    // Without the user folder nothing is created, and nothing is reported.
    if (!pathExists(folders.userFolder))
        return;
    std::error_code error;
    std::filesystem::create_directories(folders.userConfigFolder(), error);
    // The user's own template in configuration_resources wins over the program folder's.
    std::filesystem::path templateFile = folders.userResourcesFolder() / "zvk_template.zvk";
    if (!pathExists(templateFile))
        templateFile = folders.programTemplate();
    std::filesystem::path created;
    // Tries zvk0.zvk, zvk1.zvk and so on, so with zvk0 and zvk1 present the copy goes to zvk2.zvk.
    // Only an Exists result moves on to the next name; a Failed copy also ends the loop, and
    // StartEditor then prints that the file does not exist.
    for (int n = 0;; ++n) {
        const std::filesystem::path candidate = folders.userConfigFolder() / ("zvk" + std::to_string(n) + ".zvk");
        if (pathExists(candidate))
            continue;
        created = candidate;
        // A file that appeared meanwhile is never replaced: the next name.
        if (copyWithoutReplacing(templateFile, candidate) != FileResult::Exists)
            break;
    }
    StartEditor(created);
    controller_.requestRescan();
}

std::filesystem::path ConfigFileActions::GetSteamSdkFolder() const
{
    const std::filesystem::path& home = controller_.folders().homeFolder;
    // With no home folder, no folder is searched.
    if (home.empty())
        return {};
    for (const char* steam : kSteamFolders) {
        // Each entry of kSteamFolders under the home folder is tried in order, and the first whose
        // kSteamSdkFolder is a directory wins; an error while reading counts as not a directory.
        const std::filesystem::path sdk = home / steam / kSteamSdkFolder;
        std::error_code error;
        if (std::filesystem::is_directory(sdk, error))
            return sdk;
    }
    return {};
}

void ConfigFileActions::OnRunSimple3d()
{
    // The program folder's copy wins. Otherwise the path inside the found SDK folder is used, or
    // an empty path when there is none, which pathExists reports as absent, so the message below
    // is shown.
    std::filesystem::path path = controller_.folders().programFolder / kSimple3dProgram;
    if (!pathExists(path)) {
        const std::filesystem::path sdk = GetSteamSdkFolder();
        path = sdk.empty() ? std::filesystem::path() : sdk / kSteamSimple3d;
    }
    if (pathExists(path)) {
        openFileWithShell(services_.launcher, path);
        return;
    }
    services_.prompter.ask(QStringLiteral("ERROR!"), QStringLiteral("You must first install the tavrinSDK through STEAM"));
}
