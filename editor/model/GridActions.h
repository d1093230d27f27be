// The grid actions of the editor: a grid of cells laid over the game window,
// with a click position per cell (ClickGridAction) or a nested action per
// cell (ActionGridAction). A key_grid element of a file is read as an action
// grid of key actions, and saved as a key grid while its cells stay plain
// keys.
#pragma once

#include "editor/model/CZVKAction.h"

#include <utility>
#include <vector>

namespace velkaro::editor {

class GridAction : public CZVKAction {
public:
    // Rows and columns the grid editors can show.
    static constexpr int kMaxCells = 25;

    void copyFrom(const CZVKAction& other) override;
    bool unchangedSinceRead() const override;
    std::vector<std::pair<std::string, std::string>> texts() const override;
    std::vector<std::pair<std::string, std::string>> getKindTexts() const override;
    bool setKindText(const std::string& name, const std::string& text) override;

    std::string getController() const;
    void setController(const std::string& text);
    // Columns and rows for the grid editors: a count from a file above 25 is
    // shown as 25. The file keeps its own count until one is set.
    std::string getNumCols() const;
    void setNumCols(const std::string& text);
    std::string getNumRows() const;
    void setNumRows(const std::string& text);
    // The counts as held, uncapped.
    std::string storedNumCols() const;
    std::string storedNumRows() const;

    // Reads one child of a grid element: a grid argument or a shared one.
    static bool parseGridArgument(const tavrinXML::Node& node, GridAction& grid);

protected:
    GridAction();
    tavrinXML::Node* writeByRules(tavrinXML::Node* parent) const override;
    // Reads the children of a grid element: `own` takes the kind's own
    // children, the rest go to the grid and shared arguments or are kept.
    template <class OwnChild>
    void readGridElement(const tavrinXML::Node& element, OwnChild own);
    void beginOwnReading() override;
    void finishOwnReading() override;
    // Texts of the subclass, read and written through the same rules.
    virtual KeyedTexts* kindTexts() { return nullptr; }
    const KeyedTexts* kindTexts() const { return const_cast<GridAction*>(this)->kindTexts(); }

private:
    KeyedTexts m_grid;
};

class ClickGridAction : public GridAction {
public:
    using Position = std::pair<float, float>;

    ClickGridAction();
    static std::unique_ptr<ClickGridAction> createFromXML(const tavrinXML::Node& element);
    static std::string getHelpText();

    std::string getTypeKeyword() const override;
    std::string getTypeName() const override;
    void copyFrom(const CZVKAction& other) override;
    std::unique_ptr<CZVKAction> clone() const override;
    bool unchangedSinceRead() const override;

    std::string getMouseButton() const;
    void setMouseButton(const std::string& text);
    std::string getPin() const;
    void setPin(const std::string& text);
    std::string getChangeAspectMode() const;
    void setChangeAspectMode(const std::string& text);
    std::string getHorizontalResolution() const;
    void setHorizontalResolution(const std::string& text);
    std::string getVerticalResolution() const;
    void setVerticalResolution(const std::string& text);
    std::vector<Position> getClickPositions() const { return m_positions; }
    void setClickPositions(const std::vector<Position>& positions) { m_positions = positions; }

    static void parseClickPosList(const tavrinXML::Node& node, ClickGridAction& grid);

protected:
    KeyedTexts* kindTexts() override { return &m_click; }
    tavrinXML::Node* writeByRules(tavrinXML::Node* parent) const override;

private:
    KeyedTexts m_click;
    std::vector<Position> m_positions;
    std::vector<Position> m_readPositions;
    // Children of click_pos_list that the engine skips, kept for the file.
    CarriedElements m_listKept;
};

class ActionGridAction : public GridAction {
public:
    ActionGridAction();
    ~ActionGridAction() override;
    static std::unique_ptr<ActionGridAction> createFromXML(const tavrinXML::Node& element);
    // Reads a key_grid element: one key action per key of its key list.
    static std::unique_ptr<ActionGridAction> createFromKeyGridXML(const tavrinXML::Node& element);
    static std::string getHelpText();
    static std::string getKeyGridHelpText();

    std::string getTypeKeyword() const override;
    std::string getTypeName() const override;
    void copyFrom(const CZVKAction& other) override;
    std::unique_ptr<CZVKAction> clone() const override;
    bool unchangedSinceRead() const override;

    std::string getInterval() const;
    void setInterval(const std::string& text);
    std::string getDelayString() const;
    void setDelayString(const std::string& text);

    // The nested actions; they stay the grid's.
    std::vector<CZVKAction*> getActionList() const;
    // Replaces the nested list: the grid owns every action of the new list;
    // an action of the old list that is missing from the new one is no
    // longer the grid's, and whoever removed it deletes it.
    void setActionList(const std::vector<CZVKAction*>& actions);

    static void parseActionList(const tavrinXML::Node& node, ActionGridAction& grid);
    static void parseKeyList(const tavrinXML::Node& node, ActionGridAction& grid);

protected:
    KeyedTexts* kindTexts() override { return &m_actionGrid; }
    tavrinXML::Node* writeByRules(tavrinXML::Node* parent) const override;

private:
    // A grid read from a key_grid element is saved as one while its cells
    // are plain keys: a key grid holds a cell's key for a few frames, where
    // an action grid's key goes down and up in one, which a game that polls
    // the keyboard misses.
    bool writesAsKeyGrid() const;
    void writeKeyList(tavrinXML::Node& element) const;

    KeyedTexts m_actionGrid;
    std::vector<std::unique_ptr<CZVKAction>> m_actions;
    bool m_fromKeyGrid = false;
    bool m_cellsReplaced = false;
    // Children of action_list or key_list that are no cell, kept for the file.
    CarriedElements m_listKept;
};

}  // namespace velkaro::editor
