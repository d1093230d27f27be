// The pair of drop-down lists "Player" ("Player 1", "Player 2") and
// "Controller" ("Left", "Right") that condition dialogs and grid editors show
// a controller text in (ControllerChoice.h): Player 2 exactly for "P2L" and
// "P2R", Right exactly for "P1R" and "P2R"; any other text shows Player 1,
// Left. The caller places the two lists and their labels.
#pragma once

#include <string>

class QComboBox;
class QWidget;

namespace velkaro::editor {

class ControllerLists {
public:
    // Makes both lists as children of the parent with their object names
    // and control numbers.
    ControllerLists(QWidget* parent, const char* playerName, int playerId, const char* handName, int handId);

    QComboBox* player() const { return m_player; }
    QComboBox* hand() const { return m_hand; }

    void show(const std::string& controller);
    std::string controller() const;

private:
    QComboBox* m_player;
    QComboBox* m_hand;
};

}  // namespace velkaro::editor
