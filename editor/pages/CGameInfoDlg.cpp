/*
 * Builds and runs the page that edits a game's header: buildControls lays out edit boxes,
 * drop-downs, check boxes and two lists on an anchored layout scaled from dialog units. It then
 * wires them so that each change writes the whole page back into the live game through
 * ApplyChanges. SetGame fills the controls from the game and touches only those whose content
 * differs, so the refresh that follows ApplyChanges keeps the cursor and selection of the control
 * in use. Both lists share one set of new, edit and delete helpers chosen by ListKind, and each
 * helper rewrites the game's list from the rows through storeList. ApplyChanges and every list
 * helper do nothing while no game is set.
 */
#include "editor/pages/CGameInfoDlg.h"

#include "editor/main/CNameDlg.h"
#include "editor/main/EditorContext.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/GameInfoTexts.h"
#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"
#include "gui/ImageButtons.h"
#include "gui/NumberTextField.h"
#include "gui/ToolTips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolButton>

#include <limits>
#include <optional>

namespace velkaro::editor {
namespace {

// The page as it is laid down, in dialog units.
constexpr int kGameInfoTemplateWidth = 378;
// With the width, DialogUnits turns this into the recorded size that the layout measures every
// later growth or shrink against.
constexpr int kGameInfoTemplateHeight = 284;

// QString::fromStdString reads the bytes as UTF-8.
QString text(const std::string& narrow) { return QString::fromStdString(narrow); }

// Writes only on a difference, because setText moves the cursor to the end and drops the selection
// of a box the user is typing in.
void setEditText(QLineEdit* edit, const QString& value) {
    if (edit->text() != value) edit->setText(value);
}

// Only on a difference; a programmatic change does not emit activated, so filling never calls
// ApplyChanges back.
void setComboIndex(QComboBox* combo, int index) {
    if (combo->currentIndex() != index) combo->setCurrentIndex(index);
}

// setChecked does not emit clicked, so a refill cannot trigger ApplyChanges either.
void setChecked(QCheckBox* box, bool checked) {
    if (box->isChecked() != checked) box->setChecked(checked);
}

// An unchanged list keeps its current row. Example: a list showing "a.exe" while the game holds
// "a.exe" and "b.exe" fails the count check, so it is cleared and both rows are added.
void setListRows(QListWidget* list, const std::vector<std::string>& rows) {
    bool same = list->count() == static_cast<int>(rows.size());
    // The loop stops at the first row whose text differs, because same is part of its condition.
    for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == text(rows[static_cast<size_t>(i)]);
    if (same) return;
    list->clear();
    for (const std::string& row : rows) list->addItem(text(row));
}

// The plain text of a multi-line box exactly as typed (no-break spaces kept).
QString plainText(const QPlainTextEdit* edit) {
    // toRawText separates paragraphs with U+2029 and may contain U+2028; both become '\n' so the
    // text compares and saves line by line.
    QString raw = edit->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return raw;
}

QLineEdit* makeEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // Texts from a file are kept whole, however long.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

// Row i of the drop-down is entry i of the array, read as Latin-1; items may be any range of C
// strings.
QComboBox* makeDropDown(QWidget* parent, const auto& items) {
    auto* combo = new QComboBox(parent);
    for (const char* item : items) combo->addItem(QString::fromLatin1(item));
    return combo;
}

}  // namespace

// The controls exist from here on, but every command waits for SetGame to supply a game.
CGameInfoDlg::CGameInfoDlg(EditorContext& context, QWidget* parent) : EditorPage(context, parent) {
    setObjectName(QStringLiteral("GameInfoPage"));
    buildControls();
}

void CGameInfoDlg::buildControls() {
    const DialogUnits units(font());
    using S = Share;
    // Each ResizeRule holds four shares of the size change, used here as horizontal move, vertical
    // move, width and height. Right therefore shifts the right column by the whole width change.
    const ResizeRule right{S::Full, S::None, S::None, S::None};
    const ResizeRule halfDown{S::None, S::Half, S::None, S::None};
    const ResizeRule halfWider{S::None, S::None, S::Half, S::None};
    // The rects below are all given in the same dialog units.
    m_layout.setRecordedSize(units.size(kGameInfoTemplateWidth, kGameInfoTemplateHeight));

    // Below its laid-down width (the window's minimum is narrower) the page
    // gives way differently: the right column still moves by the whole
    // shrink, so the names and the description above give up all of it, and
    // the labels over the two lists narrow with the lists.
    const ResizeRule fullNarrower{S::None, S::None, S::Full, S::None};
    // Every label shares kStaticControlId; without its own shrink rule, a label shrinks the way it
    // grows.
    const auto label = [&](const char* caption, const char* name, QRect rect, ResizeRule rule = {},
                           std::optional<ResizeRule> shrink = {}) {
        auto* shown = identify(new QLabel(QString::fromLatin1(caption), this), name, kStaticControlId);
        m_layout.add(shown, rect, rule, shrink.value_or(rule));
    };
    // A null tool tip sets none; the image buttons get their text from makeImageButton instead.
    const auto place = [&](QWidget* control, QRect rect, ResizeRule rule, const char* toolTip,
                           std::optional<ResizeRule> shrink = {}) {
        if (toolTip) setTimedToolTip(control, QString::fromUtf8(toolTip));
        m_layout.add(control, rect, rule, shrink.value_or(rule));
    };

    // Left: names and description, the flag "Invisible", window titles.
    label("Full Name", "fullNameLabel", units.rect(7, 7, 180, 8), {}, fullNarrower);
    m_fullName = identify(makeEdit(this), "fullName", 1015);
    // When the page grows, the names take half the extra width, for example 50 px of 100. When it
    // shrinks below the recorded width, fullNarrower takes all of it, for example 40 px of 40.
    place(m_fullName, units.rect(7, 17, 180, 12), halfWider,
          "The name for this game configuration which will be displayed in the Velkaro\u2122 2 application game "
          "list.",
          fullNarrower);
    label("Author", "authorLabel", units.rect(7, 33, 180, 8), {}, fullNarrower);
    m_author = identify(makeEdit(this), "author", 1127);
    place(m_author, units.rect(7, 43, 180, 12), halfWider, "The author for this game configuration.", fullNarrower);
    label("Description", "descriptionLabel", units.rect(7, 59, 180, 8), {}, fullNarrower);
    m_description = identify(new QPlainTextEdit(this), "description", 1128);
    // Tab moves on instead of typing a tab character, and leaving the box applies it through the
    // focus filter.
    m_description->setTabChangesFocus(true);
    // Grows by half the extra width and height, but narrows by the whole shrink, like the names
    // above it.
    place(m_description, units.rect(7, 69, 180, 56), {S::None, S::None, S::Half, S::Half},
          "The description for this game configuration.", ResizeRule{S::None, S::None, S::Full, S::Half});
    m_invisible = identify(new QCheckBox(QStringLiteral("Invisible"), this), "invisible", 1104);
    place(m_invisible, units.rect(7, 131, 150, 10), halfDown,
          "Hide this game from the Velkaro application game list if set to true.");
    label("Window Title", "windowTitleLabel", units.rect(7, 149, 140, 8), halfDown,
          ResizeRule{S::None, S::Half, S::Half, S::None});
    m_newWindowTitle = identify(
        makeImageButton(ButtonPicture::Add, QStringLiteral("Create a new window title match"), this),
        "newWindowTitle", 1265);
    // Moving right by half keeps both buttons at the list's right edge, since the list widens by
    // half. For 60 px of growth, the buttons and that edge both move 30 px.
    place(m_newWindowTitle, units.rect(158, 146, 14, 12), {S::Half, S::Half, S::None, S::None}, nullptr);
    m_deleteWindowTitle = identify(
        makeImageButton(ButtonPicture::Delete, QStringLiteral("Delete the selected window title match."), this),
        "deleteWindowTitle", 1272);
    place(m_deleteWindowTitle, units.rect(173, 146, 14, 12), {S::Half, S::Half, S::None, S::None}, nullptr);
    m_windowTitles = identify(new QListWidget(this), "windowTitles", 1030);
    place(m_windowTitles, units.rect(7, 160, 180, 117), {S::None, S::Half, S::Half, S::Half},
          "The matching window title for this game configuration.");

    // Right: type, mode, versions, Steam AppID, two flags, executables.
    label("Game Type", "gameTypeLabel", units.rect(200, 9, 92, 8), right);
    // The index in this box and the game's type text are mapped both ways by gameTypeIndex and
    // gameTypeText.
    m_gameType = identify(makeDropDown(this, kGameTypeItems), "gameType", 1129);
    place(m_gameType, units.rect(294, 7, 77, 14), right, "The game type for this game configuration.");
    label("Game Mode", "gameModeLabel", units.rect(200, 27, 92, 8), right);
    m_gameMode = identify(makeDropDown(this, kGameModeItems), "gameMode", 1130);
    place(m_gameMode, units.rect(294, 25, 77, 14), right, "The game mode for this game configuration.");
    label("Version", "versionLabel", units.rect(200, 45, 92, 8), right);
    m_version = identify(new NumberTextField(this), "version", 1124);
    // Values stay within 0 to 32767, and the field steps by 0.1.
    m_version->setLimits(0.0f, 32767.0f);
    m_version->setTypedLimits(0.0f, 0.0f);
    m_version->setStep(0.1f);
    // The field's inner line edit also has no length limit.
    m_version->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    place(m_version, units.rect(294, 43, 77, 14), right, "The version of this game configuration.");
    label("Requires Schema Version", "schemaVersionLabel", units.rect(200, 63, 92, 8), right);
    m_schemaVersion = identify(makeDropDown(this, kSchemaVersionItems), "schemaVersion", 1346);
    place(m_schemaVersion, units.rect(294, 61, 77, 14), right,
          "The schema version required for this game configuration.");
    label("Steam AppID", "steamAppIdLabel", units.rect(200, 81, 92, 8), right);
    m_steamAppId = identify(makeEdit(this), "steamAppId", 1126);
    place(m_steamAppId, units.rect(294, 79, 77, 12), right, "The matching SteamAppID associated with this game.");
    m_alternate = identify(new QCheckBox(QStringLiteral("Alternate Game Configuration"), this), "alternate", 1102);
    place(m_alternate, units.rect(200, 99, 171, 10), right,
          "If true, Velkaro will not enable this game upon first install.");
    m_globalDisabled =
        identify(new QCheckBox(QStringLiteral("Disable Global Profile"), this), "globalZvkDisabled", 1103);
    place(m_globalDisabled, units.rect(200, 113, 171, 10), right,
          "Disables the global zvk while this game configuration is active if checked.");
    label("Exe Names", "exeNamesLabel", units.rect(200, 149, 130, 8), {S::Half, S::Half, S::None, S::None},
          ResizeRule{S::Half, S::Half, S::Half, S::None});
    m_newExeName = identify(
        makeImageButton(ButtonPicture::Add,
                        QStringLiteral("Creates a new exe string to be associated with this profile."), this),
        "newExeName", 1068);
    // The list below moves right by half and widens by half, so its right edge (200 + 171 = 371
    // units) moves by the whole change; these buttons therefore take a Full horizontal move to
    // stay at that edge.
    place(m_newExeName, units.rect(342, 146, 14, 12), {S::Full, S::Half, S::None, S::None}, nullptr);
    m_deleteExeName = identify(
        makeImageButton(ButtonPicture::Delete, QStringLiteral("Deletes the selected exe name."), this),
        "deleteExeName", 1064);
    place(m_deleteExeName, units.rect(357, 146, 14, 12), {S::Full, S::Half, S::None, S::None}, nullptr);
    m_exeNames = identify(new QListWidget(this), "exeNames", 1003);
    place(m_exeNames, units.rect(200, 160, 171, 117), {S::Half, S::Half, S::Half, S::Half},
          "The name of the executable for this game. You can have multiple exe_name children of game. Include "
          "the extensiontype in the string (ie .exe)");

    // Stays disabled until SetGame or ApplyChanges finds a type that enables it.
    m_gameMode->setEnabled(false);

    // Edit boxes apply when they lose the focus; lists and check boxes when
    // the user changes them.
    for (QWidget* edit : {static_cast<QWidget*>(m_fullName), static_cast<QWidget*>(m_author),
                          static_cast<QWidget*>(m_description), static_cast<QWidget*>(m_version),
                          static_cast<QWidget*>(m_steamAppId)}) {
        // eventFilter catches these boxes' FocusOut events.
        edit->installEventFilter(this);
    }
    for (QComboBox* combo : {m_schemaVersion, m_gameType, m_gameMode}) {
        // activated fires only when the user picks an entry, not when SetGame sets an index.
        connect(combo, &QComboBox::activated, this, [this] { ApplyChanges(); });
    }
    for (QCheckBox* box : {m_alternate, m_globalDisabled, m_invisible}) {
        connect(box, &QCheckBox::clicked, this, [this] { ApplyChanges(); });
    }
    connect(m_newWindowTitle, &QToolButton::clicked, this, &CGameInfoDlg::OnNewWindowTitle);
    connect(m_deleteWindowTitle, &QToolButton::clicked, this, &CGameInfoDlg::OnDeleteWindowTitle);
    connect(m_newExeName, &QToolButton::clicked, this, &CGameInfoDlg::OnNewExeName);
    connect(m_deleteExeName, &QToolButton::clicked, this, &CGameInfoDlg::OnDeleteExeName);
    // The double-clicked item becomes its row number for the shared edit helper.
    connect(m_windowTitles, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnEditWindowTitle(m_windowTitles->row(item)); });
    connect(m_exeNames, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnEditExeName(m_exeNames->row(item)); });
}

// With null, only the pointer is cleared; the controls keep what they showed, and the commands do
// nothing until a game is set.
void CGameInfoDlg::SetGame(EditorGame* game) {
    m_game = game;
    if (!game) return;
    // Only the type at drop-down index 1 enables the mode box.
    const bool fps = gameTypeIndex(game->getGameType()) == 1;
    setComboIndex(m_gameType, gameTypeIndex(game->getGameType()));
    // The mode is shown for every type: the engine uses it whatever the type.
    setComboIndex(m_gameMode, gameModeIndex(game->getGameMode()));
    m_gameMode->setEnabled(fps);
    setListRows(m_windowTitles, game->getWindowTitleMatches());
    setListRows(m_exeNames, game->getExeNames());
    setEditText(m_fullName, text(game->getFullName()));
    // NumberTextField's own setText is called every time, without a difference check.
    m_version->setText(text(game->getVersion()));
    setComboIndex(m_schemaVersion, schemaVersionIndex(game->getRequiredSchemaVersion()));
    setEditText(m_author, text(game->getAuthor()));
    // Compares through plainText, so a no-break space in the box is not taken as a difference that
    // would reset the text.
    if (plainText(m_description) != text(game->getDescription())) m_description->setPlainText(text(game->getDescription()));
    setEditText(m_steamAppId, text(game->getSteamAppId()));
    // Only the exact text "true" checks a box; any other value shows unchecked, and ApplyChanges
    // writes back "true" or "false".
    setChecked(m_alternate, game->getAlternate() == "true");
    setChecked(m_globalDisabled, game->getGlobalConfigDisabled() == "true");
    setChecked(m_invisible, game->getInvisible() == "true");
}

// Writes every field, changed or not, and refreshes only after the last setter, so the refresh
// always sees a complete header.
void CGameInfoDlg::ApplyChanges() {
    if (!m_game) return;
    // Save while the version box is being typed in takes it as leaving the
    // box would.
    if (m_version->hasFocus()) m_version->reformat();
    // numberText is read after any reformat, so the game gets the cleaned number.
    m_game->setVersion(m_version->numberText());
    m_game->setRequiredSchemaVersion(m_schemaVersion->currentText().toStdString());
    m_game->setFullName(m_fullName->text().toStdString());
    m_game->setAuthor(m_author->text().toStdString());
    m_game->setDescription(plainText(m_description).toStdString());
    m_game->setSteamAppId(m_steamAppId->text().toStdString());
    // The mode box is enabled from the translated type. The mode is still written while the box is
    // disabled, taking whatever index it last held.
    const std::string type = gameTypeText(m_gameType->currentText().toStdString());
    m_game->setGameType(type);
    m_gameMode->setEnabled(type == "fps");
    m_game->setGameMode(gameModeText(m_gameMode->currentText().toStdString()));
    // Flags are stored as the strings "true" and "false".
    const auto flag = [](const QCheckBox* box) { return std::string(box->isChecked() ? "true" : "false"); };
    m_game->setAlternate(flag(m_alternate));
    m_game->setInvisible(flag(m_invisible));
    m_game->setGlobalConfigDisabled(flag(m_globalDisabled));
    context().RefreshAll();
}

bool CGameInfoDlg::eventFilter(QObject* watched, QEvent* event) {
    // A menu or context menu takes the focus only for a moment; Save applies
    // the page itself.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Leaving the version box rewrites it as a clean number ("2,5" reads
        // 2 and becomes "2.000"); the game takes that text, not the typed one,
        // so a refill, the saved file and the runtime show the same number.
        if (watched == m_version) m_version->reformat();
        // A focus loss on any one watched box writes the whole page.
        ApplyChanges();
    }
    // The event is always passed on, so the focus still moves normally.
    return EditorPage::eventFilter(watched, event);
}

// Positions are recomputed from the current size against the recorded size.
void CGameInfoDlg::resizeEvent(QResizeEvent*) { m_layout.apply(size()); }

// ---- lists

QListWidget* CGameInfoDlg::list(ListKind kind) const {
    // Any kind other than ExeNames gives the window-title list.
    return kind == ListKind::ExeNames ? m_exeNames : m_windowTitles;
}

// Replaces the game's list with the rows in their shown order; duplicates are kept as they are.
void CGameInfoDlg::storeList(ListKind kind) {
    if (!m_game) return;
    QListWidget* rows = list(kind);
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(rows->count()));
    for (int i = 0; i < rows->count(); ++i) texts.push_back(rows->item(i)->text().toStdString());
    if (kind == ListKind::ExeNames) {
        m_game->setExeNames(texts);
    } else {
        m_game->setWindowTitleMatches(texts);
    }
}

namespace {

// Executable names keep only what follows the last '/' or '\'.
QString entryText(bool exeName, const QString& typed) {
    // Example: "C:\Games\run.exe" becomes "run.exe".
    return exeName ? QString::fromStdString(fileNameOfPath(typed.toStdString())) : typed;
}

// The list gets the focus even when empty. A row past the end is clamped: deleting row 2 of 3
// leaves 2 rows, and min(2, 1) selects row 1.
void selectRow(QListWidget* rows, int row) {
    rows->setFocus();
    if (rows->count() == 0) return;
    rows->setCurrentRow(std::min(row, rows->count() - 1));
}

}  // namespace

// New rows are appended without a duplicate check, stored in the game, and then selected as the
// last row.
void CGameInfoDlg::newListEntry(ListKind kind) {
    if (!m_game) return;
    const bool exeName = kind == ListKind::ExeNames;
    CNameDlg dialog(context().services(), this);
    // A new entry starts empty: the dialog's own default names a group.
    dialog.m_name.clear();
    if (exeName) {
        dialog.m_filterDescription = QStringLiteral("Executable Files");
        dialog.m_fileExtension = QStringLiteral("exe");
    } else {
        // Only a new window-title entry lets the dialog pick a window's title; editing an entry
        // does not.
        dialog.m_pickWindowTitle = true;
    }
    if (dialog.exec() != QDialog::Accepted) return;
    const QString entry = entryText(exeName, dialog.m_name);
    // An empty result, including an exe path with nothing after its last separator, adds nothing.
    if (entry.isEmpty()) return;
    QListWidget* rows = list(kind);
    rows->addItem(entry);
    storeList(kind);
    selectRow(rows, rows->count() - 1);
}

// The dialog opens with the row's current text. On Cancel the row stays as it was.
void CGameInfoDlg::editListEntry(ListKind kind, int row) {
    QListWidget* rows = list(kind);
    if (!m_game || row < 0 || row >= rows->count()) return;
    const bool exeName = kind == ListKind::ExeNames;
    CNameDlg dialog(context().services(), this);
    dialog.m_name = rows->item(row)->text();
    if (exeName) {
        dialog.m_filterDescription = QStringLiteral("Executable Files");
        dialog.m_fileExtension = QStringLiteral("exe");
    }
    if (dialog.exec() != QDialog::Accepted) return;
    // The old row is removed before the new text is checked, so accepting an empty name deletes
    // the entry.
    delete rows->takeItem(row);
    const QString entry = entryText(exeName, dialog.m_name);
    if (!entry.isEmpty()) rows->insertItem(row, entry);
    storeList(kind);
    // If the edit removed the last row, the clamp selects the new last row.
    selectRow(rows, row);
}

// Removes the first selected row without asking, then selects the row that takes its place.
void CGameInfoDlg::deleteListEntry(ListKind kind) {
    QListWidget* rows = list(kind);
    const QList<QListWidgetItem*> selected = rows->selectedItems();
    if (!m_game || selected.isEmpty()) return;
    const int row = rows->row(selected.constFirst());
    delete rows->takeItem(row);
    storeList(kind);
    selectRow(rows, row);
}

// The buttons and double clicks lead to the shared helpers, one per ListKind.
void CGameInfoDlg::OnNewWindowTitle() { newListEntry(ListKind::WindowTitles); }
void CGameInfoDlg::OnDeleteWindowTitle() { deleteListEntry(ListKind::WindowTitles); }
void CGameInfoDlg::OnEditWindowTitle(int row) { editListEntry(ListKind::WindowTitles, row); }
void CGameInfoDlg::OnNewExeName() { newListEntry(ListKind::ExeNames); }
void CGameInfoDlg::OnDeleteExeName() { deleteListEntry(ListKind::ExeNames); }
void CGameInfoDlg::OnEditExeName(int row) { editListEntry(ListKind::ExeNames, row); }

}  // namespace velkaro::editor
