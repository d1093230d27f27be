/*
 * Implements the editor's grid actions. GridAction keeps the controller and the column and row
 * counts in a key table built from kGridKeys. ClickGridAction and ActionGridAction each add a
 * table of their own and a list child of their own. Reading goes through readGridElement. It hands
 * each child first to the kind's handler, then to the grid and editor argument parsers, and
 * carries whatever none of them claims. Writing puts the grid's keys after the base action's, then
 * the kind's keys and list, with carried nodes written back beside them.
 */
#include "editor/model/GridActions.h"

#include "editor/model/NumberRules.h"
#include "editor/model/TextActions.h"
#include "platform/tavrin_utils/NumberText.h"
#include "xml/tavrinXML.h"

#include <algorithm>
#include <array>

namespace velkaro::editor {

namespace {

// The engine keeps the grid's controller and counts unset while the element
// lacks them.
const std::array<KeyRule, 3> kGridKeys = {{
    key("controller", "", notEmptyAndNot("P1L"), neverMissing()),
    key("num_cols", "", notEmpty(), neverMissing()),
    key("num_rows", "", notEmpty(), neverMissing()),
}};
// These are indexes into kGridKeys, in the array's order. text and setText take them, so a key
// added to the array needs its enumerator at the same place.
enum { kGridController, kGridNumCols, kGridNumRows };

// The engine reports a pin or aspect mode it does not know; only its start
// values read like missing ones.

const std::array<KeyRule, 5> kClickGridKeys = {{
    key("mouse_button", "", notEmpty(), neverMissing()),
    key("pin", "", notEmpty(), textIs("bottom_right")),
    key("horizontal_resolution", "", notEmpty(), intIs(1920)),
    key("vertical_resolution", "", notEmpty(), intIs(1080)),
    key("change_aspect_mode", "", notEmpty(), textIs("scale_horiz")),
}};
// These are indexes into kClickGridKeys, in the array's order. The three resolution keys are read
// and written inside click_pos_list, not on the grid element.
enum { kMouseButton, kPin, kHorizontalResolution, kVerticalResolution, kChangeAspectMode };

const std::array<KeyRule, 2> kActionGridKeys = {{
    key("delay_string", "", notEmpty(), floatIs(35.0)),
    key("interval", "", notEmpty(), floatIs(20.0)),
}};
// These are indexes into kActionGridKeys, in the array's order.
enum { kDelayString, kInterval };

// The help texts break their lines with \r\n pairs, and the getHelpText methods return them as
// they stand.
const char* const kClickGridHelp =
    "A Click Grid action allows you to setup a virtual grid system that corresponds to clicking a mouse button in a "
    "predefined location. This is quite useful in an RTS type of game where you need to click on UI buttons that do "
    "not have key binds.\r\n\r\nPress F1 for more information.";
const char* const kActionGridHelp =
    "An Action Grid action allows you to setup a virtual grid system that fire different actions based on which "
    "virtual cell the mouse pointer is currently in. This is useful in an RTS type of game where you need to to bind "
    "groups that correspond to keys 1-9.\r\n\r\nPress F1 for more information.";
const char* const kKeyGridHelp = "Deprecated, use ActionGrid instead. \r\n\r\nPress F1 for more information.";

// A count whose value textToInt reads above kMaxCells comes back as kMaxCells. If kMaxCells were
// 20, a stored "25" would show as "20", while storedNumCols still returns "25". Any other text is
// returned as written.
std::string capped(const std::string& count) {
    return tavrinUtils::textToInt(count) > GridAction::kMaxCells ? std::to_string(GridAction::kMaxCells) : count;
}

}  // namespace

// ------------------------------------------------------------ GridAction

GridAction::GridAction() : m_grid(kGridKeys) {}

// The base action makes the element. Each grid key is then added in array order, but only where
// writeIfNeeded finds it needed, so the grid's children follow the base's.
tavrinXML::Node* GridAction::writeByRules(tavrinXML::Node* parent) const {
    tavrinXML::Node* element = CZVKAction::writeByRules(parent);
    for (size_t i = 0; i < m_grid.size(); ++i) m_grid.writeIfNeeded(*element, i);
    return element;
}

// A kind with no table of its own, where kindTexts is null, counts as unchanged on that side.
bool GridAction::unchangedSinceRead() const {
    const KeyedTexts* kind = kindTexts();
    return CZVKAction::unchangedSinceRead() && m_grid.unchangedSinceRead() && (!kind || kind->unchangedSinceRead());
}

// The kind's handler sees each element child first. A child it declines goes to parseGridArgument,
// and a child neither claims is carried unchanged. Content nodes are always carried, so that a
// write gives them back.
template <class OwnChild>
void GridAction::readGridElement(const tavrinXML::Node& element, OwnChild own) {
    // The engine reads a grid's arguments from its children only, also when
    // it has none.
    beginReading(element);
    for (const tavrinXML::Node* child : element.children) {
        if (!child) continue;
        if (isContentNode(*child)) {
            carry(*child);
        } else if (!own(*child) && !parseGridArgument(*child, *this)) {
            carry(*child);
        }
    }
    finishReading();
}

void GridAction::copyFrom(const CZVKAction& other) {
    // The grid table is copied only from another grid. The base copy runs for any action, so
    // copying a non-grid action keeps this grid's keys.
    if (const auto* grid = dynamic_cast<const GridAction*>(&other)) m_grid = grid->m_grid;
    CZVKAction::copyFrom(other);
}

// The texts come in this order: the base action's, then the grid keys, then the kind's own keys.
// getKindTexts returns the same list without the base's part.
std::vector<std::pair<std::string, std::string>> GridAction::texts() const {
    auto result = CZVKAction::texts();
    auto grid = m_grid.entries();
    result.insert(result.end(), grid.begin(), grid.end());
    if (const KeyedTexts* kind = kindTexts()) {
        auto own = kind->entries();
        result.insert(result.end(), own.begin(), own.end());
    }
    return result;
}

std::vector<std::pair<std::string, std::string>> GridAction::getKindTexts() const {
    auto result = m_grid.entries();
    if (const KeyedTexts* kind = kindTexts()) {
        auto own = kind->entries();
        result.insert(result.end(), own.begin(), own.end());
    }
    return result;
}

// The grid table is tried first, so a name found there never reaches the kind's table. The result
// is false when neither table's setEntry accepts the name.
bool GridAction::setKindText(const std::string& name, const std::string& text) {
    if (m_grid.setEntry(name, text)) return true;
    KeyedTexts* kind = kindTexts();
    return kind && kind->setEntry(name, text);
}

std::string GridAction::getController() const { return m_grid.text(kGridController); }
void GridAction::setController(const std::string& text) { m_grid.setText(kGridController, text); }
// getNumCols and getNumRows return the capped count for display. storedNumCols and storedNumRows
// return the text as it was read or set.
std::string GridAction::getNumCols() const { return capped(m_grid.text(kGridNumCols)); }
void GridAction::setNumCols(const std::string& text) { m_grid.setText(kGridNumCols, text); }
std::string GridAction::getNumRows() const { return capped(m_grid.text(kGridNumRows)); }
void GridAction::setNumRows(const std::string& text) { m_grid.setText(kGridNumRows, text); }
std::string GridAction::storedNumCols() const { return m_grid.text(kGridNumCols); }
std::string GridAction::storedNumRows() const { return m_grid.text(kGridNumRows); }

// A child named after a grid key is stored as read and counts as claimed. Any other child is left
// to parseEditorActionArgument, and false from it means nobody claimed the child.
bool GridAction::parseGridArgument(const tavrinXML::Node& node, GridAction& grid) {
    if (auto i = grid.m_grid.find(node.name)) {
        grid.m_grid.storeReadElement(*i, node);
        return true;
    }
    return parseEditorActionArgument(node, grid);
}

// The grid table and the kind's optional table start reading together and finish together, in the
// same order.
void GridAction::beginOwnReading() {
    m_grid.startReading();
    if (KeyedTexts* texts = kindTexts()) texts->startReading();
}

void GridAction::finishOwnReading() {
    m_grid.finishReading();
    if (KeyedTexts* texts = kindTexts()) texts->finishReading();
}

// ------------------------------------------------------------ ClickGridAction

ClickGridAction::ClickGridAction() : m_click(kClickGridKeys) {}

// mouse_button and pin are read from the grid element itself. The resolution keys are read only
// from inside click_pos_list.
std::unique_ptr<ClickGridAction> ClickGridAction::createFromXML(const tavrinXML::Node& element) {
    auto grid = std::make_unique<ClickGridAction>();
    grid->readGridElement(element, [&](const tavrinXML::Node& child) {
        if (child.name == "mouse_button") {
            grid->m_click.storeReadElement(kMouseButton, child);
        } else if (child.name == "pin") {
            grid->m_click.storeReadElement(kPin, child);
        } else if (child.name == "click_pos_list") {
            parseClickPosList(child, *grid);
        } else {
            return false;
        }
        return true;
    });
    // This snapshot is taken after all children are read, because every click_pos_list resets the
    // positions. unchangedSinceRead compares against it.
    grid->m_readPositions = grid->m_positions;
    return grid;
}

// The positions are cleared at the start of each list, so with two lists only the last one's
// positions remain. Carried list children pile up across all lists.
void ClickGridAction::parseClickPosList(const tavrinXML::Node& node, ClickGridAction& grid) {
    grid.m_positions.clear();
    for (const tavrinXML::Node* child : node.children) {
        if (!child) continue;
        if (child->name == "pos") {
            grid.m_positions.push_back(readPositionPair(child->text));
        } else if (child->name == "horizontal_resolution") {
            grid.m_click.storeReadElement(kHorizontalResolution, *child);
        } else if (child->name == "vertical_resolution") {
            grid.m_click.storeReadElement(kVerticalResolution, *child);
        } else if (child->name == "change_aspect_mode") {
            grid.m_click.storeReadElement(kChangeAspectMode, *child);
        } else if (child->name != kTextPiece) {
            // Skipped by the engine; kept for the file.
            grid.m_listKept.push_back(carryElement(*child));
        }
    }
}

std::string ClickGridAction::getHelpText() { return kClickGridHelp; }

tavrinXML::Node* ClickGridAction::writeByRules(tavrinXML::Node* parent) const {
    tavrinXML::Node* element = GridAction::writeByRules(parent);
    m_click.writeIfNeeded(*element, kMouseButton);
    m_click.writeIfNeeded(*element, kPin);
    // The list also when it has no position but resolution texts the engine
    // would read differently without it.
    tavrinXML::Node list("click_pos_list");
    m_click.writeIfNeeded(list, kHorizontalResolution);
    m_click.writeIfNeeded(list, kVerticalResolution);
    m_click.writeIfNeeded(list, kChangeAspectMode);
    for (const Position& position : m_positions) {
        // Each position becomes one pos child, its two numbers joined by a single space, in list
        // order.
        list.addChild("pos", formatFloatForFile(position.first) + " " + formatFloatForFile(position.second));
    }
    writeCarried(list, m_listKept);
    if (!list.children.empty()) writeCarriedNode(*element, carryElement(list));
    finishElement(*element, false);
    return element;
}

bool ClickGridAction::unchangedSinceRead() const {
    // Any change to the positions, including a new order of the same points, counts as a change.
    return GridAction::unchangedSinceRead() && m_positions == m_readPositions;
}

std::string ClickGridAction::getTypeKeyword() const { return "click_grid"; }
std::string ClickGridAction::getTypeName() const { return "ClickGrid"; }

// The read snapshot is copied along with the rest, so a clone of an unchanged grid still compares
// as unchanged.
void ClickGridAction::copyFrom(const CZVKAction& other) {
    if (const auto* grid = dynamic_cast<const ClickGridAction*>(&other)) {
        m_click = grid->m_click;
        m_positions = grid->m_positions;
        m_readPositions = grid->m_readPositions;
        m_listKept = grid->m_listKept;
    }
    GridAction::copyFrom(other);
}

std::unique_ptr<CZVKAction> ClickGridAction::clone() const {
    auto copy = std::make_unique<ClickGridAction>();
    copy->copyFrom(*this);
    return copy;
}

std::string ClickGridAction::getMouseButton() const { return m_click.text(kMouseButton); }
void ClickGridAction::setMouseButton(const std::string& text) { m_click.setText(kMouseButton, text); }
std::string ClickGridAction::getPin() const { return m_click.text(kPin); }
void ClickGridAction::setPin(const std::string& text) { m_click.setText(kPin, text); }
std::string ClickGridAction::getChangeAspectMode() const { return m_click.text(kChangeAspectMode); }
void ClickGridAction::setChangeAspectMode(const std::string& text) { m_click.setText(kChangeAspectMode, text); }
std::string ClickGridAction::getHorizontalResolution() const { return m_click.text(kHorizontalResolution); }
void ClickGridAction::setHorizontalResolution(const std::string& text) { m_click.setText(kHorizontalResolution, text); }
std::string ClickGridAction::getVerticalResolution() const { return m_click.text(kVerticalResolution); }
void ClickGridAction::setVerticalResolution(const std::string& text) { m_click.setText(kVerticalResolution, text); }

// ------------------------------------------------------------ ActionGridAction

ActionGridAction::ActionGridAction() : m_actionGrid(kActionGridKeys) {}

ActionGridAction::~ActionGridAction() = default;

std::unique_ptr<ActionGridAction> ActionGridAction::createFromXML(const tavrinXML::Node& element) {
    auto grid = std::make_unique<ActionGridAction>();
    grid->readGridElement(element, [&](const tavrinXML::Node& child) {
        if (child.name == "action_list") {
            parseActionList(child, *grid);
        } else if (child.name == "delay_string") {
            grid->m_actionGrid.storeReadElement(kDelayString, child);
        } else if (child.name == "interval") {
            grid->m_actionGrid.storeReadElement(kInterval, child);
        } else {
            return false;
        }
        return true;
    });
    // Reading leaves the flag false, so only setActionList can mark the cells as replaced.
    grid->m_cellsReplaced = false;
    return grid;
}

// A key_grid element is read into this same class, with m_fromKeyGrid set so a save can write it
// back as key_grid. key_list is the only child of its own.
std::unique_ptr<ActionGridAction> ActionGridAction::createFromKeyGridXML(const tavrinXML::Node& element) {
    auto grid = std::make_unique<ActionGridAction>();
    grid->m_fromKeyGrid = true;
    grid->readGridElement(element, [&](const tavrinXML::Node& child) {
        if (child.name != "key_list") return false;
        parseKeyList(child, *grid);
        return true;
    });
    grid->m_cellsReplaced = false;
    return grid;
}

// Each element child becomes a cell through createEditorAction. Text pieces are dropped. Other
// content nodes and rejected children are carried, and on writing they follow all the cells.
void ActionGridAction::parseActionList(const tavrinXML::Node& node, ActionGridAction& grid) {
    grid.m_actions.clear();
    for (const tavrinXML::Node* child : node.children) {
        if (!child) continue;
        if (isContentNode(*child)) {
            if (child->name != kTextPiece) grid.m_listKept.push_back(carryElement(*child));
        } else if (auto action = createEditorAction(*child)) {
            grid.m_actions.push_back(std::move(action));
        } else {
            // The engine reports it and reads on; kept for the file.
            grid.m_listKept.push_back(carryElement(*child));
        }
    }
}

void ActionGridAction::parseKeyList(const tavrinXML::Node& node, ActionGridAction& grid) {
    grid.m_actions.clear();
    for (const tavrinXML::Node* child : node.children) {
        if (!child) continue;
        if (child->name == "key") {
            // The key's text, whatever the element holds, as a key action
            // of that key.
            const tavrinXML::Node key("key", child->text);
            grid.m_actions.push_back(KeyPressAction::createFromXML(key));
        } else if (child->name != kTextPiece) {
            grid.m_listKept.push_back(carryElement(*child));
        }
    }
}

std::string ActionGridAction::getHelpText() { return kActionGridHelp; }
std::string ActionGridAction::getKeyGridHelpText() { return kKeyGridHelp; }

// key_grid is written only for a record read as key_grid whose interval and delay are both empty,
// and whose every cell is a key press with its shared arguments at their defaults. An empty cell
// list passes this test.
bool ActionGridAction::writesAsKeyGrid() const {
    if (!m_fromKeyGrid || !getInterval().empty() || !getDelayString().empty()) return false;
    for (const auto& action : m_actions) {
        const auto* key = dynamic_cast<const KeyPressAction*>(action.get());
        if (!key || !key->sharedArgumentsAtDefaults()) return false;
    }
    return true;
}

void ActionGridAction::writeKeyList(tavrinXML::Node& element) const {
    tavrinXML::Node* list = element.addChild("key_list");
    // This is reached only after writesAsKeyGrid has seen that every cell is a KeyPressAction.
    // Each key child gets only getWhich's text.
    for (const auto& action : m_actions) list->addChild("key", static_cast<const KeyPressAction&>(*action).getWhich());
    writeCarried(*list, m_listKept);
}

tavrinXML::Node* ActionGridAction::writeByRules(tavrinXML::Node* parent) const {
    tavrinXML::Node* element = GridAction::writeByRules(parent);
    if (writesAsKeyGrid()) {
        // The base action wrote the element under this kind's keyword, so it is renamed
        // afterwards.
        element->name = "key_grid";
        if (!m_actions.empty() || !m_listKept.empty()) writeKeyList(*element);
    } else {
        m_actionGrid.writeIfNeeded(*element, kDelayString);
        m_actionGrid.writeIfNeeded(*element, kInterval);
        if (!m_actions.empty() || !m_listKept.empty()) {
            tavrinXML::Node* list = element->addChild("action_list");
            for (const auto& action : m_actions) action->writeXML(list);
            writeCarried(*list, m_listKept);
        }
    }
    finishElement(*element, false);
    return element;
}

bool ActionGridAction::unchangedSinceRead() const {
    // A replaced list, or any single cell changed since reading, makes the whole grid count as
    // changed.
    if (!GridAction::unchangedSinceRead() || m_cellsReplaced) return false;
    for (const auto& action : m_actions) {
        if (!action->unchangedSinceRead()) return false;
    }
    return true;
}

std::string ActionGridAction::getTypeKeyword() const { return "action_grid"; }
std::string ActionGridAction::getTypeName() const { return "ActionGrid"; }

void ActionGridAction::copyFrom(const CZVKAction& other) {
    if (const auto* grid = dynamic_cast<const ActionGridAction*>(&other)) {
        m_actionGrid = grid->m_actionGrid;
        m_fromKeyGrid = grid->m_fromKeyGrid;
        m_cellsReplaced = grid->m_cellsReplaced;
        m_listKept = grid->m_listKept;
        if (grid != this) {
            // The copy owns clones of the cells, never the source's cells.
            std::vector<std::unique_ptr<CZVKAction>> cells;
            for (const auto& action : grid->m_actions) cells.push_back(action->clone());
            m_actions = std::move(cells);
        }
    }
    GridAction::copyFrom(other);
}

std::unique_ptr<CZVKAction> ActionGridAction::clone() const {
    auto copy = std::make_unique<ActionGridAction>();
    copy->copyFrom(*this);
    return copy;
}

std::string ActionGridAction::getInterval() const { return m_actionGrid.text(kInterval); }
void ActionGridAction::setInterval(const std::string& text) { m_actionGrid.setText(kInterval, text); }
std::string ActionGridAction::getDelayString() const { return m_actionGrid.text(kDelayString); }
void ActionGridAction::setDelayString(const std::string& text) { m_actionGrid.setText(kDelayString, text); }

// The returned pointers are still owned by the grid.
std::vector<CZVKAction*> ActionGridAction::getActionList() const {
    std::vector<CZVKAction*> list;
    for (const auto& action : m_actions) list.push_back(action.get());
    return list;
}

// Ownership follows the new list. Cells the grid already holds are moved over, and new pointers
// are taken over. Null entries, the grid itself and repeats are skipped. Any difference in content
// or order, for example [a, b] becoming [b, a], marks the cells as replaced.
void ActionGridAction::setActionList(const std::vector<CZVKAction*>& actions) {
    if (actions != getActionList()) m_cellsReplaced = true;
    std::vector<std::unique_ptr<CZVKAction>> next;
    for (CZVKAction* action : actions) {
        if (!action || action == this) continue;
        const bool listedTwice = std::any_of(next.begin(), next.end(), [&](const auto& held) { return held.get() == action; });
        if (listedTwice) continue;
        auto owned = std::find_if(m_actions.begin(), m_actions.end(), [&](const auto& held) { return held.get() == action; });
        if (owned != m_actions.end()) {
            next.push_back(std::move(*owned));
        } else {
            next.emplace_back(action);
        }
    }
    // What is left of the old list now belongs to whoever removed it.
    for (auto& removed : m_actions) {
        if (removed) (void)removed.release();
    }
    m_actions = std::move(next);
}

}  // namespace velkaro::editor
