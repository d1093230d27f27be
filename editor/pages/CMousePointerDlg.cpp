/*
 * Builds the Mouse Pointer page and keeps its property list in step with the game's pointers whose
 * group equals the page's group. SetGroup stores the game and group and refills the list;
 * EditMousePointer either re-edits the group's last pointer or, after a mode dialog, creates and
 * adds a new one; OnDeleteMousePointer removes one after a confirmation. Until SetGroup has given
 * a game, m_game stays null, and edit and delete return at once. Every change ends in
 * context().RefreshAll(), and a pointer with an empty group also sets the game's type and mode.
 */
#include "editor/pages/CMousePointerDlg.h"

#include "editor/dialogs/CDefaultMouseModeDlg.h"
#include "editor/dialogs/CGUIMousePointer.h"
#include "editor/dialogs/PointerModes.h"
#include "editor/main/EditorContext.h"
#include "editor/main/EditorServices.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/PageLists.h"
#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"
#include "gui/ImageButtons.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

namespace velkaro::editor {
namespace {

// The page as it is laid down, in dialog units.
constexpr int kPointerTemplateWidth = 376;
constexpr int kPointerTemplateHeight = 295;

}  // namespace

CMousePointerDlg::CMousePointerDlg(EditorContext& context, QWidget* parent) : EditorPage(context, parent) {
    setObjectName(QStringLiteral("MousePointerPage"));
    buildControls();
}

void CMousePointerDlg::buildControls() {
    // Dialog units are converted with the page's current font, so the recorded positions and sizes
    // scale with that font.
    const DialogUnits units(font());
    using S = Share;
    m_layout.setRecordedSize(units.size(kPointerTemplateWidth, kPointerTemplateHeight));

    m_layout.add(identify(new QLabel(QStringLiteral("Mouse Pointer"), this), "mousePointerLabel", kStaticControlId),
                 units.rect(7, 10, 100, 10));
    m_edit = identify(makeImageButton(ButtonPicture::Add, QString(), this), "editMousePointer", 1273);
    m_layout.add(m_edit, units.rect(340, 8, 14, 12), {S::Full, S::None, S::None, S::None});
    m_delete = identify(makeImageButton(ButtonPicture::Delete, QString(), this), "deleteMousePointer", 1274);
    m_layout.add(m_delete, units.rect(355, 8, 14, 12), {S::Full, S::None, S::None, S::None});

    m_list = identify(makeSettingsList(this, {QStringLiteral("Property"), QStringLiteral("Value")}),
                      "mousePointerProperties", 1075);
    // Column 0 gets half the list's width in pixels; the last column stretches over the rest, as
    // makeSettingsList sets up.
    m_list->setColumnWidth(0, units.x(362) / 2);
    m_layout.add(m_list, units.rect(7, 24, 362, 264), {S::None, S::None, S::Full, S::Full});

    // The list and Delete stay disabled until SetGroup finds a pointer of the group, or a new
    // pointer is added.
    m_list->setEnabled(false);
    m_delete->setEnabled(false);

    connect(m_edit, &QToolButton::clicked, this, &CMousePointerDlg::EditMousePointer);
    connect(m_delete, &QToolButton::clicked, this, &CMousePointerDlg::OnDeleteMousePointer);
    // A double click anywhere in the list, on a row or beside the rows.
    m_list->viewport()->installEventFilter(this);
}

void CMousePointerDlg::SetGroup(EditorGame* game, const std::string& group) {
    m_game = game;
    m_group = group;
    // The list is emptied and Delete disabled before the null check, so a null game leaves an
    // empty page.
    m_list->clear();
    m_delete->setEnabled(false);
    if (!game) return;
    for (const EditorMousePointer* pointer : game->getMousePointers()) {
        if (pointer->getGroup() != group) continue;
        m_list->setEnabled(true);
        // A later pointer of the group (a hand-written file) lists above.
        int row = 0;
        for (const auto& [property, value] : pointer->getSummary()) {
            // Properties with an empty value get no row.
            if (value.empty()) continue;
            m_list->insertTopLevelItem(
                row++, new QTreeWidgetItem(QStringList{QString::fromStdString(property), QString::fromStdString(value)}));
        }
        m_delete->setEnabled(true);
    }
}

void CMousePointerDlg::EditMousePointer() {
    if (!m_game) return;
    // The engine plays the last pointer a group holds (a hand-written file may
    // hold several), so that is the one an edit must change.
    EditorMousePointer* edited = nullptr;
    for (EditorMousePointer* pointer : m_game->getMousePointers())
        if (pointer->getGroup() == m_group) edited = pointer;
    // One pointer dialog serves both paths: the edit of an existing pointer and the creation of a
    // new one.
    CGUIMousePointer dialog(context().services(), this);
    if (edited) {
        // The dialog opens with the pointer's current values; a Cancel returns before anything is
        // stored, so the pointer is left as it was.
        dialog.values() = PointerValues::of(*edited);
        if (dialog.exec() != QDialog::Accepted) return;
        m_list->clear();
        StoreMousePointer(*edited, dialog);
        ApplyGameMode(*edited);
        context().RefreshAll();
        return;
    }

    // A new pointer needs a mode first. A Cancel in either dialog returns before a pointer is
    // made, so nothing is added.
    CDefaultMouseModeDlg modeDialog(this);
    if (modeDialog.exec() != QDialog::Accepted) return;
    dialog.SetMode(modeDialog.GetMode());
    if (dialog.exec() != QDialog::Accepted) return;
    m_list->clear();
    auto created = std::make_unique<EditorMousePointer>();
    // The raw pointer is taken before the move; moving the unique_ptr does not move the object, so
    // it still names the stored pointer for ApplyGameMode.
    EditorMousePointer* pointer = created.get();
    StoreMousePointer(*pointer, dialog);
    m_game->addMousePointer(std::move(created));
    ApplyGameMode(*pointer);
    m_list->setEnabled(true);
    context().RefreshAll();
}

void CMousePointerDlg::StoreMousePointer(EditorMousePointer& pointer, const CGUIMousePointer& dialog) {
    // The group is set after the values, so the pointer always ends in the page's group, whatever
    // the dialog's values held.
    dialog.values().storeInto(pointer);
    pointer.setGroup(m_group);
}

void CMousePointerDlg::ApplyGameMode(const EditorMousePointer& pointer) {
    // A binding group's pointer takes over only while its group is on; the
    // game's own mode stays that of its top-level pointer.
    if (!pointer.getGroup().empty()) return;
    // The game's type and mode are both taken from the one pointer mode.
    const GameTypeAndMode game = gameTypeAndModeOf(pointer.getMode());
    m_game->setGameMode(game.mode);
    m_game->setGameType(game.type);
}

void CMousePointerDlg::OnDeleteMousePointer() {
    if (!m_game) return;
    for (EditorMousePointer* pointer : m_game->getMousePointers()) {
        if (pointer->getGroup() != m_group) continue;
        // Only pointers of the page's group are offered. Yes removes that pointer and returns at
        // once, so at most one pointer goes per click. No moves on to the group's next pointer, if
        // any, and asks again.
        if (context().services().askWarning(this, QStringLiteral("Are you sure you want to delete the mouse pointer?"))) {
            m_game->removeMousePointer(pointer);
            context().RefreshAll();
            return;
        }
    }
}

bool CMousePointerDlg::eventFilter(QObject* watched, QEvent* event) {
    // The double click is consumed (true) after opening the edit, so the list does not handle it
    // as well. Every other event goes to the base filter.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        EditMousePointer();
        return true;
    }
    return EditorPage::eventFilter(watched, event);
}

// The anchored layout is applied again for every new page size.
void CMousePointerDlg::resizeEvent(QResizeEvent*) { m_layout.apply(size()); }

}  // namespace velkaro::editor
