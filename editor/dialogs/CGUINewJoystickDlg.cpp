/*
 * Builds the joystick configuration dialog in dialog units: a mode icon list on the left, name,
 * dead zone, player, controller and Auto Bind fields, and OK and Cancel. On the first show
 * OnInitDialog fills the fields from m_settings, adds the mode entries and makes the mouse-move
 * panel from the same settings. Marking the mouse-move entry shows that panel and hides Auto Bind,
 * and marking any other entry does the reverse. OK checks that a mode is marked and that the
 * controller isn't taken, then copies the fields and the panel's values into m_settings and
 * accepts.
 */
#include "editor/dialogs/CGUINewJoystickDlg.h"

#include "editor/dialogs/CGuiJoystickConfigMouseMove.h"
#include "editor/dialogs/ControllerChoice.h"
#include "editor/dialogs/EditorPictures.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "editor/main/EditorServices.h"
#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace velkaro::editor {
namespace {

// The dead zone: 0 to 1 on a step and on leaving.
constexpr NumberFieldRule kDeadZone{0.005f, {0.0f, 1.0f}, {0.0f, 1.0f}, true, nullptr, nullptr};

QComboBox* makeJoystickDropDown(QWidget* parent, std::initializer_list<const char*> items) {
    auto* combo = new QComboBox(parent);
    for (const char* item : items) combo->addItem(QString::fromLatin1(item));
    return combo;
}

QLabel* makeLabel(QWidget* parent, const char* caption, const char* name, QRect rect) {
    auto* label = identify(new QLabel(QString::fromLatin1(caption), parent), name, kStaticControlId);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(rect);
    return label;
}

}  // namespace

CGUINewJoystickDlg::CGUINewJoystickDlg(EditorServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("JoystickConfigDialog"));
    setWindowTitle(QStringLiteral("Joystick Configuration"));
    const DialogUnits units(font());

    m_modes = identify(new QListWidget(this), "modeList", 1340);
    m_modes->setViewMode(QListView::IconMode);
    m_modes->setFlow(QListView::TopToBottom);
    m_modes->setWrapping(false);
    m_modes->setMovement(QListView::Static);
    m_modes->setResizeMode(QListView::Adjust);
    m_modes->setSelectionMode(QAbstractItemView::SingleSelection);
    m_modes->setIconSize(QSize(kPictureSize, kPictureSize));
    m_modes->setWordWrap(true);
    // Each cell is as wide as the wider of a picture and the caption "Mouse Move", plus 16, and as
    // tall as a picture plus one text line plus 10. With word wrap, longer captions break; e.g. a
    // 32-pixel picture and a 58-pixel caption give 74.
    m_modes->setGridSize(QSize(std::max(kPictureSize, fontMetrics().horizontalAdvance(QStringLiteral("Mouse Move"))) + 16,
                               kPictureSize + fontMetrics().height() + 10));
    m_modes->setGeometry(units.rect(7, 7, 64, 210));

    makeLabel(this, "Name", "nameLabel", units.rect(76, 6, 34, 14));
    m_name = identify(new QLineEdit(this), "name", 1341);
    // Lifts QLineEdit's default limit of 32767 characters to the largest int.
    m_name->setMaxLength(std::numeric_limits<int>::max());
    m_name->setGeometry(units.rect(112, 7, 128, 12));
    makeLabel(this, "Dead Zone", "deadZoneLabel", units.rect(248, 6, 40, 14));
    m_deadZone = identify(new RuledNumberBox(kDeadZone, this), "deadZone", 1344);
    m_deadZone->setGeometry(units.rect(288, 6, 45, 14));

    makeLabel(this, "Player", "playerLabel", units.rect(76, 25, 34, 14));
    m_player = identify(makeJoystickDropDown(this, {"Player 1", "Player 2"}), "player", 1342);
    m_player->setGeometry(units.rect(112, 25, 60, 14));
    makeLabel(this, "Controller", "controllerLabel", units.rect(180, 25, 40, 14));
    m_hand = identify(makeJoystickDropDown(this, {"Left", "Right"}), "controller", 1343);
    m_hand->setGeometry(units.rect(222, 25, 50, 14));

    m_autoBindLabel = makeLabel(this, "Auto Bind", "autoBindLabel", units.rect(76, 49, 36, 14));
    m_autoBind = new QComboBox(this);
    for (const char* item : kAutoBindItems) m_autoBind->addItem(QString::fromLatin1(item));
    identify(m_autoBind, "autoBind", 1345);
    m_autoBind->setGeometry(units.rect(112, 49, 60, 14));

    m_ok = identify(new QPushButton(QStringLiteral("OK"), this), "ok", 1);
    m_ok->setDefault(true);
    m_ok->setGeometry(units.rect(226, 203, 50, 14));
    m_cancel = identify(new QPushButton(QStringLiteral("Cancel"), this), "cancel", 2);
    m_cancel->setGeometry(units.rect(283, 203, 50, 14));
    setFixedSize(units.size(kWidth, kHeight));

    connect(m_ok, &QPushButton::clicked, this, &CGUINewJoystickDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on a choice made by the user, not on the setCurrentIndex in
    // OnInitDialog, so m_settings.autoBind takes each user choice at once and keeps it even if the
    // mouse-move mode is marked later.
    connect(m_autoBind, &QComboBox::activated, this, [this](int item) { m_settings.autoBind = autoBindText(item); });
    connect(m_modes, &QListWidget::itemSelectionChanged, this, [this] {
        const int item = markedModeItem();
        // With nothing marked the item is -1, and the panel and Auto Bind are left as they are.
        if (item >= 0) showPanel(item == kMouseMoveModeItem);
    });
}

void CGUINewJoystickDlg::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CGUINewJoystickDlg::OnInitDialog() {
    // Here an unknown hand shows as Left, where the mouse pointer dialog uses Right.
    const PlayerAndHand shown = playerAndHandOf(m_settings.controller, UnknownHand::Left);
    m_player->setCurrentIndex(shown.player);
    m_hand->setCurrentIndex(shown.hand);
    m_name->setText(QString::fromStdString(m_settings.name));
    m_deadZone->setText(QString::fromStdString(m_settings.deadZone));
    m_autoBind->setCurrentIndex(autoBindItem(m_settings.autoBind));

    // Rows follow kJoystickModeItems, so a row index is the item index that joystickModeItem and
    // joystickModeText convert to and from. Gamepad items get the gamepad picture and the rest the
    // joystick picture.
    for (const JoystickModeItem& item : kJoystickModeItems) {
        m_modes->addItem(new QListWidgetItem(item.gamepad ? gamepadPicture() : joystickPicture(),
                                             QString::fromLatin1(item.caption)));
    }

    // The panel stands right of the mode list, from below the controller
    // lists down to the buttons, to the right edge.
    m_panel = new CGuiJoystickConfigMouseMove(m_settings, this);
    // The panel is made on the first show, so it is filled from the settings the caller set after
    // construction. Its area starts one pixel past the mode list and one pixel below the
    // controller list, and runs to the right edge and down to OK's top.
    const int left = m_modes->geometry().right() + 1;
    const int top = m_hand->geometry().bottom() + 1;
    m_panel->setGeometry(left, top, width() - left, m_ok->geometry().top() - top);

    const int item = joystickModeItem(m_settings.mode);
    // The panel is set directly as well, since the selection handler acts only once a row is
    // marked.
    showPanel(item == kMouseMoveModeItem);
    m_modes->setCurrentRow(item);
    m_modes->setFocus();
}

void CGUINewJoystickDlg::showPanel(bool mouseMove) {
    m_panel->setVisible(mouseMove);
    m_autoBind->setVisible(!mouseMove);
    m_autoBindLabel->setVisible(!mouseMove);
}

// The first selected row, or -1 when none is selected; with single selection there is at most one.
int CGUINewJoystickDlg::markedModeItem() const {
    const QList<QListWidgetItem*> marked = m_modes->selectedItems();
    return marked.isEmpty() ? -1 : m_modes->row(marked.constFirst());
}

void CGUINewJoystickDlg::OnOK() {
    const int item = markedModeItem();
    // Without a marked mode, OK does nothing and the dialog stays open.
    if (item < 0) return;
    const std::string controller = controllerOf(m_player->currentIndex(), m_hand->currentIndex());
    // The controller text is compared exactly with those of the other configurations. On a match
    // an error is shown and the dialog stays open, with m_settings unchanged.
    if (std::find(m_takenControllers.begin(), m_takenControllers.end(), controller) != m_takenControllers.end()) {
        m_services.showError(this, QStringLiteral("A joystick on this controller is already defined"));
        return;
    }
    // A box may still hold what was typed (Enter, or OK by the keyboard).
    if (RuledNumberBox* box = RuledNumberBox::holding(focusWidget())) box->commitTyped();

    m_settings.mode = joystickModeText(item);
    m_settings.controller = controller;
    m_settings.name = m_name->text().toStdString();
    m_settings.deadZone = m_deadZone->numberText();
    // In the mouse-move mode Auto Bind is hidden, so autoBind keeps its opening text or the last
    // choice the activated handler stored.
    if (m_settings.mode != "mouse_move") m_settings.autoBind = autoBindText(m_autoBind->currentIndex());
    // The panel's values are copied in every mode, so another mode still stores what the hidden
    // panel holds: its opening values unless they were edited.
    m_settings.motionMultiplier = m_panel->getMotionMultiplier();
    m_settings.exponent = m_panel->getExponent();
    m_settings.vertSensitivity = m_panel->getVertSensitivity();
    m_settings.horizSensitivity = m_panel->getHorizSensitivity();
    m_settings.allowTestConditions = m_panel->getAllowTestConditions();
    m_settings.quickTurnAccel = m_panel->getQuickTurnAccel();
    m_settings.quickTurnMult = m_panel->getQuickTurnMult();
    m_settings.quickTurnStart = m_panel->getQuickTurnStart();
    accept();
}

}  // namespace velkaro::editor
