// A keystroke as the PC's BIOS reports it.
#pragma once

#include <cstdint>

namespace halvex::platform {

struct BiosKey {
    uint8_t character = 0;  // 0 for a cursor, function or Alt key
    uint8_t scan = 0;
    bool shift = false;
    bool ctrl = false;

    bool operator==(const BiosKey&) const = default;
};

}  // namespace halvex::platform
