// A keyboard layout as the X server's keyboard extension holds it, in a form
// of our own. Each keycode has groups (the alphabets of a layout such as
// "us,ru"), each with the keysyms of its shift levels and the key type that
// picks the level from the modifiers in effect; each key sets some modifiers
// while it is held down. The layout tells which key types a keysym in the
// current group, and whether Shift or the third-level key (AltGr) must be
// pressed with it, given the modifiers that are in effect already (Caps
// Lock, a Shift that another binding holds).
//
// Built when the layout changes; a look-up allocates nothing.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velkaro::os {

using Keysym = std::uint32_t;

class KeyboardLayout {
public:
    static constexpr int kKeycodes = 256;
    using Keys = std::bitset<kKeycodes>;

    // A combination of the type's modifiers that gives a level other than
    // the first; every other combination gives the first (level 0). The
    // modifiers a type looks at are used up by it, except those the rule
    // preserves: clients apply those again (a Caps Lock left to them makes
    // a capital of the key's keysym).
    struct LevelRule {
        std::uint8_t modifiers = 0;
        std::uint8_t level = 0;
        std::uint8_t preserved = 0;
    };
    struct KeyType {
        std::uint8_t modifierMask = 0;  // the modifiers it looks at
        std::vector<LevelRule> rules;
    };
    struct KeyGroup {
        int type = 0;                // index of the type (addType)
        std::vector<Keysym> levels;  // the keysym of each level, 0 for none
    };
    // What a group beyond a key's own groups gives.
    enum class GroupOverflow { Wrap, Clamp, Redirect };

    // The index of the type added.
    int addType(KeyType type);
    // A keycode that is never set is no key of the keyboard.
    void setKey(int keycode, std::vector<KeyGroup> groups, GroupOverflow overflow = GroupOverflow::Wrap,
                int redirectGroup = 0);
    // The modifiers that the key sets while it is held down.
    void setModifiersOfKey(int keycode, std::uint8_t modifiers);
    // Finds the keys that give Shift (Shift_L, else Shift_R) and the third
    // level (ISO_Level3_Shift): called once the keys are set.
    void findModifierKeys();

    // A key to press and the modifier keys to press with it.
    struct Keystroke {
        int keycode = 0;
        bool withShift = false;
        bool withLevelThree = false;
    };
    // The key that types one of `keysyms` in `group` with the modifiers
    // `inEffect` and as few modifier keys pressed as can be; keys in
    // `unusable` are passed over. None when no key reaches one of them: the
    // layout lacks it, or the modifiers in effect keep its level out of
    // reach (a lowercase letter while Shift is held). With Caps Lock in
    // effect and `capsLockChangesThem` (the keysyms have a capital), a key
    // that leaves Caps Lock to the client is passed over too: the client
    // would type the capital. A key takes Caps Lock only when its type looks
    // at it and does not preserve it, and Caps Lock gives another keysym
    // than no modifier does: some clients (Chromium) count it taken only
    // then.
    std::optional<Keystroke> keystrokeFor(std::span<const Keysym> keysyms, int group, std::uint8_t inEffect,
                                          const Keys& unusable, bool capsLockChangesThem) const;
    // The modifiers that the keys `held` set.
    std::uint8_t modifiersHeldBy(const Keys& held) const;
    int shiftKey() const { return shiftKey_; }
    int levelThreeKey() const { return levelThreeKey_; }
    // The key is one of the keyboard's and has no keysym in any group.
    bool isEmpty(int keycode) const;
    // The key has one group, whose levels are `levels`.
    bool hasOnlyLevels(int keycode, std::span<const Keysym> levels) const;

private:
    struct Key {
        bool present = false;
        std::vector<KeyGroup> groups;
        GroupOverflow overflow = GroupOverflow::Wrap;
        int redirectGroup = 0;
        std::uint8_t modifiers = 0;
    };
    const KeyGroup* groupOf(const Key& key, int group) const;
    const LevelRule* ruleOf(const KeyType& type, std::uint8_t modifiers) const;
    // Caps Lock is in `modifiers` and the key leaves it to the client.
    bool leavesCapsLock(const KeyType& type, const KeyGroup& group, std::uint8_t modifiers) const;
    std::uint8_t modifiersOf(int keycode) const;
    int firstKeyTyping(Keysym keysym) const;

    std::vector<KeyType> types_;
    std::vector<Key> keys_ = std::vector<Key>(kKeycodes);
    int shiftKey_ = 0;
    int levelThreeKey_ = 0;
};

}  // namespace velkaro::os
