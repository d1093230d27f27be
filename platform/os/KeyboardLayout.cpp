/*
 * Models an X11 keyboard map: keycodes 1 to kKeycodes-1, each with groups of keysym levels, and
 * key types whose rules pick a level from the modifiers in effect. It is filled by addType, setKey
 * and setModifiersOfKey; findModifierKeys must then run so keystrokeFor knows which keycodes give
 * Shift and level three.
 */
#include "platform/os/KeyboardLayout.h"

#include <algorithm>
#include <utility>

namespace velkaro::os {
namespace {

constexpr Keysym kShiftL = 0xffe1;
constexpr Keysym kShiftR = 0xffe2;
constexpr Keysym kIsoLevel3Shift = 0xfe03;
constexpr std::uint8_t kLock = 0x02;

// Keycode 0 is never a key, and the upper bound keeps every index into keys_ in range.
bool isKeycode(int keycode) {
    return keycode > 0 && keycode < KeyboardLayout::kKeycodes;
}

}  // namespace

int KeyboardLayout::addType(KeyType type) {
    types_.push_back(std::move(type));
    return static_cast<int>(types_.size()) - 1;
}

void KeyboardLayout::setKey(int keycode, std::vector<KeyGroup> groups, GroupOverflow overflow, int redirectGroup) {
    if (!isKeycode(keycode)) return;
    Key& key = keys_[static_cast<std::size_t>(keycode)];
    key.present = true;
    key.groups = std::move(groups);
    key.overflow = overflow;
    key.redirectGroup = redirectGroup;
}

void KeyboardLayout::setModifiersOfKey(int keycode, std::uint8_t modifiers) {
    if (isKeycode(keycode)) keys_[static_cast<std::size_t>(keycode)].modifiers = modifiers;
}

int KeyboardLayout::firstKeyTyping(Keysym keysym) const {
    for (int keycode = 1; keycode < kKeycodes; ++keycode) {
        const Key& key = keys_[static_cast<std::size_t>(keycode)];
        // Only a key that carries modifiers counts, and only by the keysym at its first group's
        // first level; 0 means none, and modifiersOf(0) gives no modifiers.
        if (key.modifiers != 0 && !key.groups.empty() && !key.groups.front().levels.empty() &&
            key.groups.front().levels.front() == keysym) {
            return keycode;
        }
    }
    return 0;
}

void KeyboardLayout::findModifierKeys() {
    shiftKey_ = firstKeyTyping(kShiftL);
    // Shift_R is looked for only when no modifier key types Shift_L.
    if (shiftKey_ == 0) shiftKey_ = firstKeyTyping(kShiftR);
    levelThreeKey_ = firstKeyTyping(kIsoLevel3Shift);
}

const KeyboardLayout::KeyGroup* KeyboardLayout::groupOf(const Key& key, int group) const {
    const int count = static_cast<int>(key.groups.size());
    if (count == 0) return nullptr;
    // Example with three groups: group 4 clamps to 2, wraps to 1 (and -1 wraps to 2), and
    // redirects to redirectGroup, or to 0 when that is out of range.
    if (group < 0 || group >= count) {
        switch (key.overflow) {
        case GroupOverflow::Clamp:
            group = group < 0 ? 0 : count - 1;
            break;
        case GroupOverflow::Redirect:
            group = key.redirectGroup >= 0 && key.redirectGroup < count ? key.redirectGroup : 0;
            break;
        case GroupOverflow::Wrap:
            group = ((group % count) + count) % count;
            break;
        }
    }
    return &key.groups[static_cast<std::size_t>(group)];
}

const KeyboardLayout::LevelRule* KeyboardLayout::ruleOf(const KeyType& type, std::uint8_t modifiers) const {
    // Modifiers outside the type's mask are ignored, and a rule matches only on exactly the rest;
    // callers read no rule as level 0.
    const std::uint8_t seen = modifiers & type.modifierMask;
    for (const LevelRule& rule : type.rules) {
        if (rule.modifiers == seen) return &rule;
    }
    return nullptr;
}

bool KeyboardLayout::leavesCapsLock(const KeyType& type, const KeyGroup& group, std::uint8_t modifiers) const {
    if ((modifiers & kLock) == 0) return false;
    const LevelRule* rule = ruleOf(type, modifiers);
    // Lock outside the mask, or preserved by the chosen rule, is not used up by the type: the
    // client still sees it, so the answer is true.
    const std::uint8_t usedUp = type.modifierMask & ~(rule != nullptr ? rule->preserved : 0);
    if ((usedUp & kLock) == 0) return true;
    auto keysymAt = [&group](int level) {
        return level >= 0 && static_cast<std::size_t>(level) < group.levels.size()
                   ? group.levels[static_cast<std::size_t>(level)]
                   : Keysym{0};
    };
    const LevelRule* plain = ruleOf(type, 0);
    const Keysym plainKeysym = keysymAt(plain != nullptr ? plain->level : 0);
    for (const LevelRule& other : type.rules) {
        // With Lock in other.modifiers this holds only for a rule of Lock alone: 0x02 & 0x01 is 0,
        // but 0x03 & 0x02 is not.
        const bool oneModifier = (other.modifiers & (other.modifiers - 1)) == 0;
        // The rules checked are those that use Lock up: the one chosen for these modifiers and any
        // rule of Lock alone; each must give the plain level's keysym, else false.
        if ((other.modifiers & kLock) == 0 || (other.preserved & kLock) != 0 || (&other != rule && !oneModifier)) {
            continue;
        }
        if (keysymAt(other.level) != plainKeysym) return false;
    }
    return true;
}

std::uint8_t KeyboardLayout::modifiersOf(int keycode) const {
    return isKeycode(keycode) ? keys_[static_cast<std::size_t>(keycode)].modifiers : 0;
}

std::optional<KeyboardLayout::Keystroke> KeyboardLayout::keystrokeFor(std::span<const Keysym> keysyms, int group,
                                                                       std::uint8_t inEffect, const Keys& unusable,
                                                                       bool capsLockChangesThem) const {
    // The modifier keys that may be pressed, fewest first; one that is in
    // effect already needs no press.
    const std::uint8_t shift = modifiersOf(shiftKey_);
    const std::uint8_t levelThree = modifiersOf(levelThreeKey_);
    // Ordered by cost 0, 1, 1, 2, so the inner loop can stop at the first press that costs no less
    // than the best found.
    const Keystroke presses[] = {{0, false, false}, {0, true, false}, {0, false, true}, {0, true, true}};
    // A modifier is pressed only when some key gives it and none of its bits is in effect yet; one
    // in effect is reached by the press without it.
    auto pressable = [&](const Keystroke& press) {
        return (!press.withShift || (shift != 0 && (shift & inEffect) == 0)) &&
               (!press.withLevelThree || (levelThree != 0 && (levelThree & inEffect) == 0));
    };

    std::optional<Keystroke> best;
    // Above the dearest press (2), so any match wins at first; the scan ends once a keystroke with
    // no press is found, and among equal costs the lowest keycode stays.
    int bestCost = 3;
    for (int keycode = 1; keycode < kKeycodes && bestCost > 0; ++keycode) {
        if (unusable[static_cast<std::size_t>(keycode)]) continue;
        const KeyGroup* keyGroup = groupOf(keys_[static_cast<std::size_t>(keycode)], group);
        // Keys without a group, or whose group names a type never added, are skipped.
        if (keyGroup == nullptr || keyGroup->type < 0 || keyGroup->type >= static_cast<int>(types_.size())) continue;
        const KeyType& type = types_[static_cast<std::size_t>(keyGroup->type)];
        for (std::size_t level = 0; level < keyGroup->levels.size(); ++level) {
            // Any of the keysyms will do; their order does not rank them here.
            if (std::find(keysyms.begin(), keysyms.end(), keyGroup->levels[level]) == keysyms.end()) continue;
            for (const Keystroke& press : presses) {
                const int cost = int{press.withShift} + int{press.withLevelThree};
                if (cost >= bestCost) break;
                if (!pressable(press)) continue;
                const std::uint8_t modifiers = inEffect | (press.withShift ? shift : 0) |
                                               (press.withLevelThree ? levelThree : 0);
                const LevelRule* rule = ruleOf(type, modifiers);
                // The type's rule for the resulting modifiers must pick this very level; when Caps
                // Lock changes the keysyms, a press that leavesCapsLock judges true is refused.
                if ((rule != nullptr ? rule->level : 0) == static_cast<int>(level) &&
                    !(capsLockChangesThem && leavesCapsLock(type, *keyGroup, modifiers))) {
                    best = Keystroke{keycode, press.withShift, press.withLevelThree};
                    bestCost = cost;
                    break;
                }
            }
        }
    }
    return best;
}

std::uint8_t KeyboardLayout::modifiersHeldBy(const Keys& held) const {
    std::uint8_t modifiers = 0;
    for (int keycode = 1; keycode < kKeycodes; ++keycode) {
        if (held[static_cast<std::size_t>(keycode)]) modifiers |= modifiersOf(keycode);
    }
    return modifiers;
}

bool KeyboardLayout::isEmpty(int keycode) const {
    // Unknown or never-set keycodes are not empty; a present key with no groups is.
    if (!isKeycode(keycode) || !keys_[static_cast<std::size_t>(keycode)].present) return false;
    for (const KeyGroup& group : keys_[static_cast<std::size_t>(keycode)].groups) {
        for (Keysym keysym : group.levels) {
            if (keysym != 0) return false;
        }
    }
    return true;
}

bool KeyboardLayout::hasOnlyLevels(int keycode, std::span<const Keysym> levels) const {
    if (!isKeycode(keycode)) return false;
    const std::vector<KeyGroup>& groups = keys_[static_cast<std::size_t>(keycode)].groups;
    // True only for exactly one group whose levels equal the given ones, in the same count and
    // order.
    return groups.size() == 1 && std::equal(groups.front().levels.begin(), groups.front().levels.end(),
                                            levels.begin(), levels.end());
}

}  // namespace velkaro::os
