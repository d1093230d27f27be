/*
 * Builds the mouse pointer dialog in dialog units: a top row with Enabled and the mode, player and
 * controller lists, the Mode Filter icon list down the left, and OK and Cancel. On the first show
 * OnInitDialog fills the controls from m_values, adds the filter entries and makes the four mode
 * panels, all handed m_values and stacked in one area, with only one of them shown. A click or a
 * keyboard move in the Mode Filter switches the panel, through the event filter and the
 * current-row signal. OK writes the top row into m_values, has the wand panel store its own values
 * and accepts. For F1, each panel and then the dialog is asked for a help topic.
 */
#include "editor/dialogs/CGUIMousePointer.h"

#include "editor/dialogs/CMouseFreelookDlg.h"
#include "editor/dialogs/CMouseHybridDlg.h"
#include "editor/dialogs/CMouseMouselookDlg.h"
#include "editor/dialogs/CMouseWandDlg.h"
#include "editor/dialogs/ControllerChoice.h"
#include "editor/dialogs/EditorPictures.h"
#include "editor/main/EditorServices.h"
#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"
#include "gui/HelpService.h"
#include "gui/ToolTips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace velkaro::editor {
namespace {

QComboBox* makePointerDropDown(QWidget* parent, std::initializer_list<const char*> items) {
    auto* combo = new QComboBox(parent);
    for (const char* item : items) combo->addItem(QString::fromLatin1(item));
    return combo;
}

void addLabel(QWidget* parent, const char* caption, const char* name, QRect rect, Qt::Alignment alignment) {
    auto* label = identify(new QLabel(QString::fromLatin1(caption), parent), name, kStaticControlId);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(rect);
}

}  // namespace

CGUIMousePointer::CGUIMousePointer(EditorServices& services, QWidget* parent) : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("MousePointerDialog"));
    setWindowTitle(QStringLiteral("New Mouse Pointer"));
    const DialogUnits units(font());

    addLabel(this, "Mode Filter", "modeFilterLabel", units.rect(7, 7, 64, 8), Qt::AlignHCenter);
    m_modeFilter = identify(new QListWidget(this), "modeFilter", 1279);
    m_modeFilter->setViewMode(QListView::IconMode);
    m_modeFilter->setFlow(QListView::TopToBottom);
    m_modeFilter->setWrapping(false);
    m_modeFilter->setMovement(QListView::Static);
    m_modeFilter->setSelectionMode(QAbstractItemView::SingleSelection);
    m_modeFilter->setIconSize(QSize(kPictureSize, kPictureSize));
    // Each cell is as wide as the caption "Direct_Angle" in this font plus 10 pixels, but at least
    // 72, and as tall as a picture plus one text line plus 10; e.g. a caption 60 pixels wide gives
    // max(72, 70) = 72.
    m_modeFilter->setGridSize(
        QSize(std::max(72, fontMetrics().horizontalAdvance(QStringLiteral("Direct_Angle")) + 10),
              kPictureSize + fontMetrics().height() + 10));
    m_modeFilter->setGeometry(units.rect(7, 20, 64, 321));

    m_enabled = identify(new QCheckBox(QStringLiteral("Enabled"), this), "enabled", 1108);
    m_enabled->setGeometry(units.rect(77, 8, 44, 12));
    addLabel(this, "Mode", "modeLabel", units.rect(121, 8, 23, 12), Qt::AlignRight);
    m_mode = identify(new QComboBox(this), "mode", 1280);
    for (const char* item : kPointerModeItems) m_mode->addItem(QString::fromLatin1(item));
    m_mode->setGeometry(units.rect(146, 6, 66, 14));
    addLabel(this, "Player", "playerLabel", units.rect(215, 8, 27, 12), Qt::AlignRight);
    m_player = identify(makePointerDropDown(this, {"Player 1", "Player 2"}), "player", 1281);
    m_player->setGeometry(units.rect(244, 6, 50, 14));
    addLabel(this, "Controller", "controllerLabel", units.rect(297, 8, 37, 12), Qt::AlignRight);
    m_hand = identify(makePointerDropDown(this, {"Left", "Right"}), "controller", 1282);
    m_hand->setGeometry(units.rect(336, 6, 47, 14));

    m_ok = identify(new QPushButton(QStringLiteral("OK"), this), "ok", 1);
    m_ok->setDefault(true);
    m_ok->setGeometry(units.rect(277, 327, 50, 14));
    m_cancel = identify(new QPushButton(QStringLiteral("Cancel"), this), "cancel", 2);
    m_cancel->setGeometry(units.rect(333, 327, 50, 14));
    // The size is fixed here, before the panels exist; OnInitDialog later uses width() to size
    // them.
    setFixedSize(units.size(kWidth, kHeight));

    setTimedToolTip(m_player, QStringLiteral("Player one or player two mouse pointer?"));
    setTimedToolTip(m_hand, QStringLiteral("Specifies which controller to use for the mouse pointer"));
    setTimedToolTip(m_enabled,
                    QStringLiteral("The enabled checkbox sets the initial enabled state for the mouse pointer."));
    setTimedToolTip(m_mode, QStringLiteral("Sets the default mode of the mouse pointer."));
    setTimedToolTip(m_modeFilter, QStringLiteral("The Mode Filter only displays the valid mouse pointer paramaters "
                                                 "for the selected mode."));

    connect(m_ok, &QPushButton::clicked, this, &CGUIMousePointer::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A click shows the entry's panel (also a click beside the entries, or
    // on the entry already shown); so does a move with the keyboard.
    m_modeFilter->viewport()->installEventFilter(this);
    // A mouse click also moves the current row, and the event filter already handles it on
    // release, so m_filterClicking (set from press to release) drops that duplicate. m_initialised
    // drops the rows set while OnInitDialog fills the list, and entry >= 0 drops the -1 sent when
    // there is no current row.
    connect(m_modeFilter, &QListWidget::currentRowChanged, this, [this](int entry) {
        if (!m_filterClicking && m_initialised && entry >= 0) OnClickModeFilter(entry);
    });

    // An action of the dialog with a window shortcut gets F1 whichever child control has the
    // focus.
    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("contextHelp"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, &CGUIMousePointer::OnHelpInfo);
    addAction(help);
}

void CGUIMousePointer::showEvent(QShowEvent* event) {
    // m_initialised is set only at the end of OnInitDialog, so set-up runs on the first show only,
    // and a later show keeps the panels and entries.
    if (!m_initialised) OnInitDialog();
    QDialog::showEvent(event);
}

void CGUIMousePointer::OnInitDialog() {
    // The controller text is split into the two list indices; UnknownHand::Right is the hand used
    // when the text doesn't give one.
    const PlayerAndHand shown = playerAndHandOf(m_values[PointerKey::Controller], UnknownHand::Right);
    m_player->setCurrentIndex(shown.player);
    m_hand->setCurrentIndex(shown.hand);
    // The mode is kept because it also picks the opening panel and filter entry further down.
    const std::string mode = m_values[PointerKey::Mode];
    m_mode->setCurrentIndex(pointerModeItem(mode));
    m_enabled->setChecked(m_values[PointerKey::Enabled] == "true");

    const QIcon picture = pointerPicture();
    // Entry n is captioned with mode item n, and every entry gets the same pointer picture.
    for (int entry = 0; entry < kModeFilterEntryCount; ++entry) {
        m_modeFilter->addItem(new QListWidgetItem(picture, QString::fromLatin1(kPointerModeItems[entry])));
    }

    // The panels fill the area right of the Mode Filter, from below the
    // Enabled box down to the buttons.
    m_wand = new CMouseWandDlg(m_values, this);
    // The panels are made on the first show rather than in the constructor, so they see the values
    // the owner put in after construction.
    m_mouselook = new CMouseMouselookDlg(m_values, this);
    m_freelook = new CMouseFreelookDlg(m_values, this);
    m_hybrid = new CMouseHybridDlg(m_values, this);
    // right() + 1 is the first pixel column past the list and bottom() + 1 the first row under
    // Enabled. Each panel runs to the dialog's right edge and ends at OK's top; e.g. list right
    // 120, Enabled bottom 30 and OK top 540 give x 121, y 31, height 509.
    const int left = m_modeFilter->geometry().right() + 1;
    const int top = m_enabled->geometry().bottom() + 1;
    for (PointerModePanel* shown : {static_cast<PointerModePanel*>(m_wand), static_cast<PointerModePanel*>(m_mouselook),
                                    static_cast<PointerModePanel*>(m_freelook), static_cast<PointerModePanel*>(m_hybrid)}) {
        shown->setGeometry(left, top, width() - left, m_ok->geometry().top() - top);
        // All four start hidden, so showPanel below leaves exactly the chosen one visible.
        shown->hide();
    }

    // The panel and the filter entry both follow the mode. The setCurrentRow call is ignored by
    // the row-changed handler because m_initialised is still false.
    showPanel(openingPanel(mode));
    m_modeFilter->setCurrentRow(openingFilterEntry(mode));
    m_modeFilter->setFocus();
    // Set last, so the rows chosen above reach no handler.
    m_initialised = true;
}

// Maps the enum to its panel. None gives null, and so does every case before OnInitDialog has made
// the panels.
PointerModePanel* CGUIMousePointer::panel(PointerPanel which) const {
    switch (which) {
    case PointerPanel::Wand:
        return m_wand;
    case PointerPanel::Mouselook:
        return m_mouselook;
    case PointerPanel::Freelook:
        return m_freelook;
    case PointerPanel::Hybrid:
        return m_hybrid;
    case PointerPanel::None:
        break;
    }
    return nullptr;
}

// Each panel is shown only when it is the chosen one, so None hides all four.
void CGUIMousePointer::showPanel(PointerPanel which) {
    for (const PointerPanel each : {PointerPanel::Wand, PointerPanel::Mouselook, PointerPanel::Freelook,
                                    PointerPanel::Hybrid}) {
        panel(each)->setVisible(each == which);
    }
}

// Reports the first visible panel in a fixed order. The null check lets this run before the panels
// exist, and because isVisible also needs the dialog to be on screen, it gives None then too.
PointerPanel CGUIMousePointer::shownPanel() const {
    for (const PointerPanel each : {PointerPanel::Wand, PointerPanel::Mouselook, PointerPanel::Freelook,
                                    PointerPanel::Hybrid}) {
        if (panel(each) && panel(each)->isVisible()) return each;
    }
    return PointerPanel::None;
}

// The entry, including -1 for a click beside the entries, goes to filterEntryPanel as it is; the
// panel chosen is shown and then its ShowValues is called.
void CGUIMousePointer::OnClickModeFilter(int entry) {
    const PointerPanel which = filterEntryPanel(entry);
    showPanel(which);
    panel(which)->ShowValues();
}

void CGUIMousePointer::OnOK() {
    // A box may still hold what was typed (OK by the keyboard).
    if (RuledNumberBox* box = RuledNumberBox::holding(focusWidget())) box->commitTyped();
    // controllerOf joins the player and hand indices into the controller text that playerAndHandOf
    // reads back when the dialog opens again.
    m_values.set(PointerKey::Controller, controllerOf(m_player->currentIndex(), m_hand->currentIndex()));
    m_values.set(PointerKey::Mode, pointerModeText(m_mode->currentIndex()));
    m_values.set(PointerKey::Enabled, m_enabled->isChecked() ? "true" : "false");
    m_wand->storeOwnValues();
    accept();
}

// ---- help

std::string CGUIMousePointer::helpTopic(int controlId) const {
    // The panels are asked in the order wand, mouselook, freelook, hybrid, and the first topic
    // that isn't empty wins, so a panel's topic for a number takes precedence over the switch
    // below. Null panels, before the first show, are skipped.
    for (const PointerModePanel* shown : {static_cast<const PointerModePanel*>(m_wand),
                                          static_cast<const PointerModePanel*>(m_mouselook),
                                          static_cast<const PointerModePanel*>(m_freelook),
                                          static_cast<const PointerModePanel*>(m_hybrid)}) {
        if (!shown) continue;
        std::string topic = shown->helpTopic(controlId);
        if (!topic.empty()) return topic;
    }
    // The dialog's own controls: 1280 is the mode list and 1108 is Enabled. Every other number,
    // among them the player list 1281, the controller list 1282, the filter 1279 and the buttons,
    // falls to the Controller anchor.
    switch (controlId) {
    case kNoControl:
        return "ZVK_File_Mouse_Pointer.htm";
    case 1280:
        return "ZVK_File_Mouse_Pointer.htm#Mode";
    case 1108:
        return "ZVK_File_Mouse_Pointer.htm#Enabled";
    default:
        return "ZVK_File_Mouse_Pointer.htm#Controller";
    }
}

void CGUIMousePointer::OnHelpInfo() {
    int controlId = kNoControl;
    QWidget* focus = QApplication::focusWidget();
    // With no focus, focus outside this dialog, or a widget without a number, controlId is set
    // back to kNoControl, whatever findControlId left in it, and the topic opens at its top.
    if (!focus || !isAncestorOf(focus) || !findControlId(focus, controlId)) controlId = kNoControl;
    m_services.help().showTopic(QString::fromStdString(helpTopic(controlId)));
}

// A press sets m_filterClicking so that the row-changed handler ignores the selection the press
// makes. A release of any button clears it, and only a left release reports the row under the
// cursor; indexAt gives an invalid index off the entries, whose row() is -1.
bool CGUIMousePointer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_modeFilter->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) m_filterClicking = true;
        if (event->type() == QEvent::MouseButtonRelease) {
            m_filterClicking = false;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                OnClickModeFilter(m_modeFilter->indexAt(mouse->position().toPoint()).row());
            }
        }
    }
    // The events are passed on rather than consumed, so the list still selects the clicked entry
    // itself.
    return QDialog::eventFilter(watched, event);
}

}  // namespace velkaro::editor
