#include "platform/os/X11KeyboardLayout.h"

#include <X11/XKBlib.h>

#include <memory>
#include <utility>
#include <vector>

namespace velkaro::os {
namespace {

struct FreeKeyboard {
    void operator()(XkbDescPtr keyboard) const { XkbFreeKeyboard(keyboard, 0, True); }
};

KeyboardLayout::GroupOverflow groupOverflow(unsigned char groupInfo) {
    switch (XkbOutOfRangeGroupAction(groupInfo)) {
    case XkbClampIntoRange:
        return KeyboardLayout::GroupOverflow::Clamp;
    case XkbRedirectIntoRange:
        return KeyboardLayout::GroupOverflow::Redirect;
    default:
        return KeyboardLayout::GroupOverflow::Wrap;
    }
}

// The modifiers a key sets while held: those of its action when that sets
// modifiers, else (a keyboard without actions) those the modifier map binds
// to it.
std::uint8_t modifiersOfKey(XkbDescPtr keyboard, KeyCode keycode) {
    if (keyboard->server != nullptr && keyboard->server->key_acts != nullptr && XkbKeyHasActions(keyboard, keycode)) {
        const XkbAction* action = XkbKeyActionEntry(keyboard, keycode, 0, 0);
        return action->type == XkbSA_SetMods ? action->mods.mask : 0;
    }
    return keyboard->map->modmap != nullptr ? keyboard->map->modmap[keycode] : 0;
}

}  // namespace

KeyboardLayout readKeyboardLayout(Display* display) {
    KeyboardLayout layout;
    const std::unique_ptr<XkbDescRec, FreeKeyboard> keyboard(XkbGetMap(
        display, XkbKeyTypesMask | XkbKeySymsMask | XkbKeyActionsMask | XkbModifierMapMask, XkbUseCoreKbd));
    if (!keyboard || keyboard->map == nullptr) {
        return layout;
    }
    const XkbClientMapRec& map = *keyboard->map;
    for (int t = 0; t < map.num_types; ++t) {
        const XkbKeyTypeRec& type = map.types[t];
        KeyboardLayout::KeyType ours{type.mods.mask, {}};
        for (int e = 0; e < type.map_count; ++e) {
            if (type.map[e].active) {
                const std::uint8_t preserved = type.preserve != nullptr ? type.preserve[e].mask : 0;
                ours.rules.push_back({type.map[e].mods.mask, type.map[e].level, preserved});
            }
        }
        layout.addType(std::move(ours));
    }
    for (int keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code; ++keycode) {
        std::vector<KeyboardLayout::KeyGroup> groups;
        for (int group = 0; group < XkbKeyNumGroups(keyboard.get(), keycode); ++group) {
            const int type = XkbKeyKeyTypeIndex(keyboard.get(), keycode, group);
            KeyboardLayout::KeyGroup ours{type, {}};
            for (int level = 0; level < map.types[type].num_levels; ++level) {
                ours.levels.push_back(
                    static_cast<Keysym>(XkbKeySymEntry(keyboard.get(), keycode, level, group)));
            }
            groups.push_back(std::move(ours));
        }
        const unsigned char groupInfo = XkbKeyGroupInfo(keyboard.get(), keycode);
        layout.setKey(keycode, std::move(groups), groupOverflow(groupInfo), XkbOutOfRangeGroupNumber(groupInfo));
        layout.setModifiersOfKey(keycode, modifiersOfKey(keyboard.get(), static_cast<KeyCode>(keycode)));
    }
    layout.findModifierKeys();
    return layout;
}

KeyboardState readKeyboardState(Display* display) {
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) {
        return {};
    }
    return {state.group, state.locked_mods};
}

}  // namespace velkaro::os
