// The main window's file actions, preferences and binding sheets: the menu
// and context entries connected to them, and the list's selection as they
// see it.
#include <QAction>
#include <QItemSelectionModel>

#include "runtime/app/BindingSheetViewer.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/CRenameZVKdlg.h"
#include "runtime/app/ConfigFileActions.h"
#include "runtime/app/ConfigListModel.h"
#include "runtime/app/ConfigListView.h"
#include "runtime/app/ControllerSetupWindow.h"
#include "runtime/app/MainWindow.h"
#include "runtime/app/PreferencesDialog.h"

namespace {

// Adapts the configuration list to the selection interface that ConfigFileActions reads and
// writes. It holds a reference to the list, not a copy, so it always sees the list's current
// selection.
class ListSelection : public ConfigFileActions::Selection {
public:
    explicit ListSelection(ConfigListView& list) : list_(list) {}

    // The single row the actions act on is the list's selection mark, the same row
    // MainWindow::selectedRow returns, so -1 means nothing is selected.
    int selectedRow() const override { return list_.selectionMark(); }
    // Collects the row of every selected index in the list's selection model. Each index in that
    // list stands for a whole selected row, so a row appears once however many of its columns are
    // selected.
    std::vector<int> selectedRows() const override
    {
        std::vector<int> rows;
        for (const QModelIndex& index : list_.selectionModel()->selectedRows())
            rows.push_back(index.row());
        // The selection model gives rows in the order they were selected. Sorting makes them
        // ascending, so clicking rows 5, 2 and 7 in turn yields {2, 5, 7}.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void setSelectionMark(int row) override { list_.setSelectionMark(row); }

private:
    ConfigListView& list_;
};

}  // namespace

// Needs listView_ and controller_ to exist, and fileActions_ to be filled by buildMenus, because
// bind dereferences every QAction pointer below. The constructor keeps this order by calling
// buildMenus first.
void MainWindow::connectFileActions()
{
    listSelection_ = std::make_unique<ListSelection>(*listView_);
    configFileActions_ = std::make_unique<ConfigFileActions>(
        ConfigFileActions::Services{services_.prompter, services_.launcher}, *controller_, *listSelection_,
        [this](const QString& name, const QString& prompt) -> std::optional<QString> {
            CRenameZVKdlg dialog(this);
            dialog.newName = name;
            dialog.prompt = prompt;
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return dialog.newName;
        });
    sheetViewer_ = std::make_unique<BindingSheetViewer>(*controller_, services_.launcher);

    // The lambdas below capture this reference, which points at the object held by
    // configFileActions_. That object lives as long as the window that owns the connections.
    ConfigFileActions& actions = *configFileActions_;
    // Connects first and enables second. The entries that buildMenus created disabled become
    // usable only once they have a handler.
    const auto bind = [this](QAction* action, auto run) {
        connect(action, &QAction::triggered, this, run);
        action->setEnabled(true);
    };
    const FileActions& a = fileActions_;
    for (QAction* edit : {a.openSelected, a.contextOpen, a.contextEdit})
        bind(edit, [&actions]() { actions.OnEditConfig(); });
    for (QAction* duplicate : {a.duplicate, a.contextDuplicate})
        bind(duplicate, [&actions]() { actions.OnDuplicateConfig(); });
    for (QAction* rename : {a.rename, a.contextRename})
        bind(rename, [&actions]() { actions.OnRenameConfig(); });
    for (QAction* remove : {a.deleteConfigs, a.contextDelete})
        bind(remove, [&actions]() { actions.OnDeleteConfigs(); });
    for (QAction* location : {a.openFileLocation, a.contextOpenLocation})
        bind(location, [&actions]() { actions.OnOpenFileLocation(); });
    bind(a.newConfig, [&actions]() { actions.OnNewConfig(); });
    bind(a.launchEditor, [&actions]() { actions.StartEditor({}); });
    bind(a.runSimple3d, [&actions]() { actions.OnRunSimple3d(); });
    bind(a.preferences, [this]() { runPreferences(); });
    for (QAction* layout : {a.viewBindings, a.contextLayout})
        bind(layout, [this]() { viewSelectedBindings(static_cast<int>(SheetStyle::Layout)); });
    bind(a.contextReadable, [this]() { viewSelectedBindings(static_cast<int>(SheetStyle::Readable)); });
    // A double click on a valid index shows the layout sheet of the selection mark's row, not of
    // the index passed in. A click outside any row gives an invalid index and does nothing.
    connect(listView_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            viewSelectedBindings(static_cast<int>(SheetStyle::Layout));
    });
}

void MainWindow::viewSelectedBindings(int style)
{
    const int row = selectedRow();
    // Rejects both -1 and a mark beyond the model's rows, for example a mark left at row 9 after a
    // rescan shrank the list to 5 rows.
    if (row < 0 || row >= controller_->listModel().rowCount()) {
        showNoSelection(QStringLiteral("Error"));
        return;
    }
    // Any style other than Layout's value is shown as Readable.
    sheetViewer_->view(row, style == static_cast<int>(SheetStyle::Layout) ? SheetStyle::Layout : SheetStyle::Readable);
}

void MainWindow::runPreferences()
{
    CAdvancedSettings& record = controller_->preferences();
    {
        // The dialog lives in its own scope, so it is destroyed before the checks below read the
        // record.
        PreferencesDialog dialog(record, controller_->engine(), PreferencesDialog::Services{services_.settings, services_.help},
                                 this);
        dialog.exec();
    }
    // Ended by the close sequence, which saved everything already.
    if (controller_->isClosing())
        return;
    // The setup window shows only when no controllers are present and its warning is not
    // suppressed in the record, which may have just changed in the dialog.
    if (!controller_->controllersPresent() && !record.suppressNoOmbrelWarning)
        setupWindow_->show();
    else
        setupWindow_->hide();
    // Applies the record's own preferred mode again, so that a mode chosen in the dialog takes
    // effect before the save.
    record.SetPreferredMode(record.preferredMode);
    record.SavePreferences(false);
}
