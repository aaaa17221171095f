#include "toolkit/screen/keys.h"

#include <algorithm>
#include <utility>

#include "platform/screen/keyboard.h"
#include "toolkit/screen/screen_state.h"

namespace halvex {
namespace {

constexpr KeyCode SHIFTABLE_KEYS[] = {KEY_UP,   KEY_DOWN, KEY_LEFT, KEY_RIGHT,
                                      KEY_HOME, KEY_END,  KEY_INS,  KEY_DEL};

KeyCode codeOf(platform::BiosKey key) {
    if (key.character == 0) {
        const auto code = static_cast<KeyCode>(key.scan << 8);
        return key.shift && std::ranges::count(SHIFTABLE_KEYS, code) != 0 ? code + KEY_SHIFTED : code;
    }
    // The keypad's Ins and Del come as its characters when Ctrl or Shift is held.
    if (key.ctrl && key.character == '0') return KEY_CTRL_INS;
    if (key.ctrl && key.character == '.') return KEY_CTRL_DOT;
    if (key.shift && key.character == '0') return KEY_SHIFT_INS;
    if (key.shift && (key.character == '.' || key.character == ',')) return KEY_SHIFT_DEL;
    return key.character;
}

}  // namespace

KeyCode readKey() {
    if (pushedBackKey != 0) return std::exchange(pushedBackKey, 0);
    if (!platform::waitForKey(0)) screenState.idle();
    const KeyCode key = codeOf(platform::takeKey());
    for (auto next = platform::peekTypedAhead(); next && next->character == 0;
         next = platform::peekTypedAhead()) {
        platform::takeKey();
    }
    return key;
}

std::optional<KeyCode> readKeyWithin(int timeout) {
    if (!platform::waitForKey(timeout)) return std::nullopt;
    return readKey();
}

}  // namespace halvex
