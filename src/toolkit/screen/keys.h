// Keys as the program knows them: the character, or for a key without one its scan code times 256.
#pragma once

#include <cstdint>
#include <optional>

namespace halvex {

using KeyCode = uint16_t;

enum : KeyCode {
    KEY_CTRL_E = 0x0005,
    KEY_CTRL_F = 0x0006,
    KEY_BACKSPACE = 0x0008,
    KEY_TAB = 0x0009,
    KEY_ENTER = 0x000D,
    KEY_CTRL_Y = 0x0019,
    KEY_ESC = 0x001B,
    KEY_CTRL_DOT = 0x0600,
    KEY_SHIFT_TAB = 0x0F00,

    KEY_ALT_Q = 0x1000,
    KEY_ALT_W = 0x1100,
    KEY_ALT_E = 0x1200,
    KEY_ALT_R = 0x1300,
    KEY_ALT_T = 0x1400,
    KEY_ALT_I = 0x1700,
    KEY_ALT_O = 0x1800,
    KEY_ALT_P = 0x1900,
    KEY_ALT_A = 0x1E00,
    KEY_ALT_S = 0x1F00,
    KEY_ALT_D = 0x2000,
    KEY_ALT_F = 0x2100,
    KEY_ALT_G = 0x2200,
    KEY_ALT_H = 0x2300,
    KEY_ALT_J = 0x2400,
    KEY_ALT_X = 0x2D00,
    KEY_ALT_C = 0x2E00,
    KEY_ALT_N = 0x3100,
    KEY_ALT_M = 0x3200,

    KEY_F1 = 0x3B00,
    KEY_F2 = 0x3C00,
    KEY_F3 = 0x3D00,
    KEY_F4 = 0x3E00,
    KEY_F5 = 0x3F00,
    KEY_F6 = 0x4000,
    KEY_F7 = 0x4100,
    KEY_F8 = 0x4200,
    KEY_F9 = 0x4300,
    KEY_F10 = 0x4400,
    KEY_SHIFT_F7 = 0x5A00,
    KEY_CTRL_F1 = 0x5E00,
    KEY_CTRL_F10 = 0x6700,
    KEY_ALT_F1 = 0x6800,
    KEY_ALT_F2 = 0x6900,
    KEY_ALT_F7 = 0x6E00,

    KEY_HOME = 0x4700,
    KEY_UP = 0x4800,
    KEY_PGUP = 0x4900,
    KEY_LEFT = 0x4B00,
    KEY_RIGHT = 0x4D00,
    KEY_END = 0x4F00,
    KEY_DOWN = 0x5000,
    KEY_PGDN = 0x5100,
    KEY_INS = 0x5200,
    KEY_DEL = 0x5300,
    KEY_CTRL_LEFT = 0x7300,
    KEY_CTRL_RIGHT = 0x7400,
    KEY_CTRL_END = 0x7500,
    KEY_CTRL_PGDN = 0x7600,
    KEY_CTRL_HOME = 0x7700,
    KEY_CTRL_PGUP = 0x8400,

    KEY_SHIFTED = 0x0001,  // added to the four arrows, Home, End, Ins and Del
    KEY_CTRL_INS = 0x5101,
    KEY_SHIFT_INS = KEY_INS + KEY_SHIFTED,
    KEY_SHIFT_DEL = KEY_DEL + KEY_SHIFTED,
};

constexpr bool isFunctionKey(KeyCode key) {
    return key >= KEY_F1 && key <= KEY_F10;
}

// Read before the keyboard unless it is 0.
inline KeyCode pushedBackKey = 0;

// Cursor and function keys that were typed ahead behind this one are dropped, so that a held key does not
// overrun.
KeyCode readKey();

// The same, but waits at most that many milliseconds.
std::optional<KeyCode> readKeyWithin(int timeout);

}  // namespace halvex
