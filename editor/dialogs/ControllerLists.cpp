#include "editor/dialogs/ControllerLists.h"

#include "editor/dialogs/ControllerChoice.h"
#include "gui/ControlIdentity.h"

#include <QComboBox>

namespace velkaro::editor {

ControllerLists::ControllerLists(QWidget* parent, const char* playerName, int playerId, const char* handName,
                                 int handId)
    : m_player(identify(new QComboBox(parent), playerName, playerId)),
      m_hand(identify(new QComboBox(parent), handName, handId)) {
    for (const char* entry : kPlayerEntries) m_player->addItem(QString::fromLatin1(entry));
    for (const char* entry : kHandEntries) m_hand->addItem(QString::fromLatin1(entry));
}

void ControllerLists::show(const std::string& controller) {
    m_player->setCurrentIndex(playerEntryOf(controller));
    m_hand->setCurrentIndex(handEntryOf(controller));
}

std::string ControllerLists::controller() const {
    return controllerOf(m_player->currentText().toStdString(), m_hand->currentText().toStdString());
}

}  // namespace velkaro::editor
