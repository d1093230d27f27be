/*
 * Builds the Player and Controller drop-down lists and converts between their selections and a
 * controller text through ControllerChoice. The entry arrays must stay in index order (0 Player 1
 * or Left, 1 Player 2 or Right) to match PlayerAndHand.
 */
#include "editor/dialogs/ControllerLists.h"

#include "editor/dialogs/ControllerChoice.h"
#include "gui/ControlIdentity.h"

#include <QComboBox>

#include <array>

namespace velkaro::editor {
namespace {

constexpr std::array<const char*, 2> kPlayerEntries = {"Player 1", "Player 2"};
constexpr std::array<const char*, 2> kHandEntries = {"Left", "Right"};

}  // namespace

ControllerLists::ControllerLists(QWidget* parent, const char* playerName, int playerId, const char* handName,
                                 int handId)
    : m_player(identify(new QComboBox(parent), playerName, playerId)),
      m_hand(identify(new QComboBox(parent), handName, handId)) {
    for (const char* entry : kPlayerEntries) m_player->addItem(QString::fromLatin1(entry));
    for (const char* entry : kHandEntries) m_hand->addItem(QString::fromLatin1(entry));
}

// An unknown text shows Left. For example, show("x") followed by controller() gives "P1L", so such
// a text is replaced on read-back.
void ControllerLists::show(const std::string& controller) {
    const PlayerAndHand shown = playerAndHandOf(controller, UnknownHand::Left);
    m_player->setCurrentIndex(shown.player);
    m_hand->setCurrentIndex(shown.hand);
}

std::string ControllerLists::controller() const {
    // A list with no selection has index -1, which controllerOf reads as Player 2 or the Right
    // hand.
    return controllerOf(m_player->currentIndex(), m_hand->currentIndex());
}

}  // namespace velkaro::editor
