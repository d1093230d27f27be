/*
 * Runs the joystick page for one group of the game: SetGroup builds an icon for each configuration
 * in that group, and each icon carries a pointer to its configuration. Selecting an icon lists
 * that configuration's non-empty settings on the right. Double clicks and OfferJoystickConfig go
 * through editConfig, which runs CGUINewJoystickDlg with the controllers already taken in the
 * group, then updates the edited configuration or adds a new one to the game. After any change
 * RefreshAll runs, and the icon is found again by pointer with positionOf. configAt hands out a
 * stored pointer only while the game still holds that configuration.
 */
#include "editor/pages/CJoystickConfigDlg.h"

#include "editor/dialogs/CGUINewJoystickDlg.h"
#include "editor/dialogs/EditorPictures.h"
#include "editor/dialogs/JoystickSettings.h"
#include "editor/main/EditorContext.h"
#include "editor/main/EditorServices.h"
#include "editor/model/CZVKCondition.h"
#include "editor/model/EditorGame.h"
#include "editor/pages/PageLists.h"
#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"
#include "gui/ImageButtons.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace velkaro::editor {
namespace {

// The page as it is laid down, in dialog units.
constexpr int kJoystickTemplateWidth = 376;
// With the width, this gives the recorded size that the layout's resize rules are measured
// against.
constexpr int kJoystickTemplateHeight = 295;

// An icon's configuration rides along with it.
constexpr int kConfigRole = Qt::UserRole;

}  // namespace

CJoystickConfigDlg::CJoystickConfigDlg(EditorContext& context, QWidget* parent) : EditorPage(context, parent) {
    setObjectName(QStringLiteral("JoystickPage"));
    buildControls();
}

void CJoystickConfigDlg::buildControls() {
    const DialogUnits units(font());
    using S = Share;
    // The rects below are all given in the same dialog units.
    m_layout.setRecordedSize(units.size(kJoystickTemplateWidth, kJoystickTemplateHeight));

    auto* iconsLabel = identify(new QLabel(QStringLiteral("Joystick"), this), "joystickLabel", kStaticControlId);
    iconsLabel->setAlignment(Qt::AlignCenter);
    m_layout.add(iconsLabel, units.rect(7, 8, 100, 8));
    m_icons = identify(new QListWidget(this), "joystickIcons", 1323);
    m_icons->setViewMode(QListView::IconMode);
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setSelectionMode(QAbstractItemView::SingleSelection);
    m_icons->setIconSize(QSize(kPictureSize, kPictureSize));
    // Each cell is 100 px wide and tall enough for the picture, two lines of caption and 8 px of
    // margin, so that word wrap has room.
    m_icons->setGridSize(QSize(100, kPictureSize + 2 * fontMetrics().height() + 8));
    m_icons->setWordWrap(true);
    // Taller with the page, so that it ends where the settings list ends.
    m_layout.add(m_icons, units.rect(7, 19, 100, 269), {S::None, S::None, S::None, S::Full});

    // Below the laid-down width the label narrows with the settings list, so
    // it stays clear of New and Delete, which follow the list's right edge.
    m_layout.add(identify(new QLabel(QStringLiteral("Joystick Settings"), this), "joystickSettingsLabel",
                          kStaticControlId),
                 units.rect(115, 10, 200, 8), {}, {S::None, S::None, S::Full, S::None});
    // New and Delete have no tool tip text, and they move by the whole width change so that they
    // follow the settings list's right edge.
    m_new = identify(makeImageButton(ButtonPicture::Add, QString(), this), "newJoystickConfig", 1277);
    m_layout.add(m_new, units.rect(340, 7, 14, 12), {S::Full, S::None, S::None, S::None});
    m_delete = identify(makeImageButton(ButtonPicture::Delete, QString(), this), "deleteJoystickConfig", 1278);
    m_layout.add(m_delete, units.rect(355, 7, 14, 12), {S::Full, S::None, S::None, S::None});

    m_settings = identify(makeSettingsList(this, {QStringLiteral("Controller"), QStringLiteral("mode")}),
                          "joystickSettings", 1276);
    // Starts the first column at a quarter of the list's laid-down width; showSettings later keeps
    // at least a quarter.
    m_settings->setColumnWidth(0, units.x(254) / 4);
    m_layout.add(m_settings, units.rect(115, 20, 254, 268), {S::None, S::None, S::Full, S::Full});

    // Both stay disabled until SetGroup finds a configuration in the group.
    m_settings->setEnabled(false);
    m_delete->setEnabled(false);

    connect(m_new, &QToolButton::clicked, this, &CJoystickConfigDlg::OnNewJoystickConfig);
    connect(m_delete, &QToolButton::clicked, this, &CJoystickConfigDlg::OnDeleteJoystickConfig);
    connect(m_icons, &QListWidget::itemSelectionChanged, this, [this] {
        // A deselected icon leaves its settings shown; a selected one shows
        // its own.
        const int position = markedPosition();
        // configAt returns null for an icon whose configuration is gone, and showSettings then
        // only clears the list.
        if (position >= 0) showSettings(configAt(position));
    });
    // With no icon marked, the position is -1, configAt gives null, and the dialog starts a new
    // configuration.
    connect(m_settings, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int) { EditJoystickConfigAt(markedPosition()); });
    // A double click on an icon, or beside the icons.
    m_icons->viewport()->installEventFilter(this);
}

// Rebuilds from scratch on each call. Only configurations whose group equals the group are shown,
// in the game's order; Delete and the settings list are enabled once any icon is added.
void CJoystickConfigDlg::SetGroup(EditorGame* game, const std::string& group) {
    m_game = game;
    m_group = group;
    m_settings->clear();
    m_icons->clear();
    m_delete->setEnabled(false);
    if (!game) return;
    for (EditorJoystickConfig* config : game->getJoystickConfigs()) {
        if (config->getGroup() != group) continue;
        // A mode of "mouse_move" shows the gamepad picture, and every other mode shows the
        // joystick picture.
        auto* icon = new QListWidgetItem(config->getMode() == "mouse_move" ? gamepadPicture() : joystickPicture(),
                                         QString::fromLatin1(joystickCaption(config->getController())));
        icon->setData(kConfigRole, QVariant::fromValue(reinterpret_cast<quintptr>(config)));
        icon->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_icons->addItem(icon);
        m_delete->setEnabled(true);
        m_settings->setEnabled(true);
    }
}

// An out-of-range position, including -1, gives no item and so null. A pointer the game no longer
// holds also gives null.
EditorJoystickConfig* CJoystickConfigDlg::configAt(int position) const {
    const QListWidgetItem* icon = m_icons->item(position);
    if (!icon || !m_game) return nullptr;
    auto* config = reinterpret_cast<EditorJoystickConfig*>(icon->data(kConfigRole).value<quintptr>());
    // Only a configuration the game still holds.
    const std::vector<EditorJoystickConfig*> configs = m_game->getJoystickConfigs();
    return std::find(configs.begin(), configs.end(), config) != configs.end() ? config : nullptr;
}

// Scans linearly through configAt and returns -1 when the configuration has no icon;
// setCurrentRow(-1) then leaves no current icon.
int CJoystickConfigDlg::positionOf(const EditorJoystickConfig* config) const {
    for (int position = 0; position < m_icons->count(); ++position) {
        if (configAt(position) == config) return position;
    }
    return -1;
}

// Gives -1 when nothing is selected; with single selection, at most one icon is selected.
int CJoystickConfigDlg::markedPosition() const {
    const QList<QListWidgetItem*> marked = m_icons->selectedItems();
    return marked.isEmpty() ? -1 : m_icons->row(marked.constFirst());
}

// Rows with an empty value are skipped.
void CJoystickConfigDlg::showSettings(const EditorJoystickConfig* config) {
    m_settings->clear();
    if (!config) return;
    for (const auto& [label, value] : config->getSummary()) {
        if (value.empty()) continue;
        m_settings->addTopLevelItem(
            new QTreeWidgetItem(QStringList{QString::fromStdString(label), QString::fromStdString(value)}));
    }
    // A quarter of the list, or as wide as the longest label.
    m_settings->resizeColumnToContents(0);
    // Example: with a viewport 400 px wide and a longest label of 140 px, the column gets max(140,
    // 100) = 140.
    m_settings->setColumnWidth(0, std::max(m_settings->columnWidth(0), m_settings->viewport()->width() / 4));
}

// ---- the dialog

void CJoystickConfigDlg::EditJoystickConfig(const std::string& controller) {
    // Takes the group's first configuration for the controller. If there is none, editConfig gets
    // null and creates a new one with that controller preset.
    if (!m_game) return;
    EditorJoystickConfig* edited = nullptr;
    for (EditorJoystickConfig* config : m_game->getJoystickConfigs()) {
        if (config->getGroup() == m_group && config->getController() == controller) {
            edited = config;
            break;
        }
    }
    editConfig(edited, controller);
}

void CJoystickConfigDlg::EditJoystickConfigAt(int position) {
    if (!m_game) return;
    EditorJoystickConfig* config = configAt(position);
    // An empty slot passes an empty controller, so the dialog starts a new configuration with no
    // controller chosen.
    editConfig(config, config ? config->getController() : std::string());
}

// Expects m_game to be set, as every caller checks. Controllers of the group's other
// configurations are listed as taken, but the edited one's own controller is left out so it stays
// selectable.
void CJoystickConfigDlg::editConfig(EditorJoystickConfig* edited, const std::string& controller) {
    CGUINewJoystickDlg dialog(context().services(), this);
    for (EditorJoystickConfig* config : m_game->getJoystickConfigs()) {
        if (config != edited && config->getGroup() == m_group) dialog.m_takenControllers.push_back(config->getController());
    }
    // Existing settings are copied only when editing; the controller is always overwritten from
    // the argument.
    if (edited) dialog.m_settings = JoystickSettings::of(*edited);
    dialog.m_settings.controller = controller;

    const bool accepted = dialog.exec() == QDialog::Accepted;
    // When editing, Cancel writes nothing, but the focus still moves to the settings list.
    if (edited) {
        if (accepted) {
            dialog.m_settings.storeInto(*edited);
            // An edited configuration is moved into the page's current group.
            edited->setGroup(m_group);
            context().RefreshAll();
            // The icons are found again by pointer after the refresh.
            m_icons->setCurrentRow(positionOf(edited));
        }
        m_settings->setFocus();
        return;
    }
    if (!accepted) return;
    m_settings->clear();
    auto created = std::make_unique<EditorJoystickConfig>();
    EditorJoystickConfig* config = created.get();
    dialog.m_settings.storeInto(*config);
    config->setGroup(m_group);
    // The game takes ownership here; the raw pointer is kept only to find the new icon.
    m_game->addJoystickConfig(std::move(created));
    context().RefreshAll();
    // Selecting the icon shows its settings. The first row is then made current, and the focus
    // ends in the settings list.
    m_icons->setCurrentRow(positionOf(config));
    m_icons->setFocus();
    if (QTreeWidgetItem* first = m_settings->topLevelItem(0)) m_settings->setCurrentItem(first);
    m_settings->setFocus();
}

// ---- delete and the offer

void CJoystickConfigDlg::OnDeleteJoystickConfig() {
    // Does nothing when no icon is marked or its configuration is gone, and deletes only after the
    // warning is confirmed.
    EditorJoystickConfig* config = configAt(markedPosition());
    if (!config) return;
    if (!context().services().askWarning(this, QStringLiteral("Are you sure you want to delete this Joystick Config"))) {
        return;
    }
    m_game->removeJoystickConfig(config);
    context().RefreshAll();
}

// Returns false without asking when the game has a configuration for the condition's controller in
// any group. It returns true once the user agrees, even if the editor that follows is cancelled.
bool CJoystickConfigDlg::OfferJoystickConfig(CZVKCondition* condition) {
    if (!m_game || !condition) return false;
    const std::string controller = condition->getController();
    const std::vector<EditorJoystickConfig*> configs = m_game->getJoystickConfigs();
    QString question;
    if (configs.empty()) {
        question = QStringLiteral("You have not set up any joystick configurations. Do you want to set one up now? ");
    } else {
        for (const EditorJoystickConfig* config : configs) {
            if (config->getController() == controller) return false;
        }
        question = QStringLiteral(
            "You have not set up a joystick configuration for this controller yet. Do you want to set one up now? ");
    }
    if (!context().services().askWarning(this, question)) return false;
    EditJoystickConfig(controller);
    return true;
}

// ---- window

bool CJoystickConfigDlg::eventFilter(QObject* watched, QEvent* event) {
    // The double click is consumed. An empty spot gives row -1, which starts a new configuration.
    if (watched == m_icons->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        EditJoystickConfigAt(m_icons->indexAt(at).row());
        return true;
    }
    return EditorPage::eventFilter(watched, event);
}

// Positions are recomputed from the current size against the recorded size.
void CJoystickConfigDlg::resizeEvent(QResizeEvent*) { m_layout.apply(size()); }

}  // namespace velkaro::editor
