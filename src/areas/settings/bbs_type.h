// The BBS packages that Halvex knows. The high four bits of a type are its family.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/widgets/field.h"

namespace halvex {

enum BbsType : int16_t {
    BBS_NONE = 0,
    BBS_PCB_145 = 0x11,
    BBS_PCB_150 = 0x12,
    BBS_RA_111 = 0x23,
    BBS_RA_200 = 0x24,
    BBS_MAX_200 = 0x32,
    BBS_PROBOARD = 0x41,
};

enum BbsFamily {
    BBS_FAMILY_PCB = 0x10,
    BBS_FAMILY_RA = 0x20,
    BBS_FAMILY_MAX = 0x30,
    BBS_FAMILY_PROBOARD = 0x40
};

constexpr int familyOf(int bbsType) {
    return bbsType & 0xF0;
}

constexpr ChoiceEntry BBS_TYPES[] = {
    {"RemoteAccess 1.11", BBS_RA_111}, {"RemoteAccess 2.00", BBS_RA_200}, {"PCBoard 14.5a", BBS_PCB_145},
    {"PCBoard 15.0", BBS_PCB_150},     {"Maximus 2.00", BBS_MAX_200},     {"ProBoard 1.21/RA", BBS_PROBOARD},
};

// As the setup shows it; empty for a type that is not set up.
constexpr std::string_view packageName(int bbsType) {
    for (const ChoiceEntry& entry : BBS_TYPES) {
        if (entry.value == bbsType) return entry.text;
    }
    return "";
}

}  // namespace halvex
