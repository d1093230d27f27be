// The descriptions of a game's bindings, for hosts and for the binding sheet.
#include "engine/bindings/Binding.h"
#include "engine/core/Game.h"

void Game::getBindingDescriptions(int skipHidden, std::vector<std::string>* first, std::vector<std::string>* names,
                                  std::vector<std::string>* descriptions, std::vector<std::string>* handTexts,
                                  std::vector<std::vector<_ConditionData>>* conditions,
                                  std::vector<std::vector<std::string>>* actions, std::vector<std::string>* groups)
{
    if (!first || !names || !descriptions || !handTexts || !conditions || !actions || !groups)
        return;
    // The reader puts each binding it reads at the front, so walking the list
    // backwards gives the order of the file.
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) {
        Binding* binding = *it;
        std::string name;
        std::string description;
        std::string hand;
        std::vector<_ConditionData> records;
        std::vector<std::string> texts;
        binding->getDescriptions(name, hand, this, skipHidden, description, records, texts);
        first->emplace_back();
        names->push_back(std::move(name));
        descriptions->push_back(std::move(description));
        handTexts->push_back(std::move(hand));
        conditions->push_back(std::move(records));
        actions->push_back(std::move(texts));
        groups->push_back(binding->getBindingGroupName());
    }
}
