// What RemoteAccess asks of a caller: a security level, and flags A1 to D8 that must be on or off.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace halvex {

constexpr size_t FLAG_GROUPS = 4;

struct RaAccess {
    uint16_t security = 0;
    std::array<uint8_t, FLAG_GROUPS> required{};
    std::array<uint8_t, FLAG_GROUPS> forbidden{};
};

// As version 1.11 has it, which cannot forbid a flag.
template <class Codec>
void layoutOldAccess(Codec& io, size_t at, RaAccess& access) {
    io.word(at, access.security);
    for (size_t group = 0; group < FLAG_GROUPS; ++group) io.byte(at + 2 + group, access.required[group]);
}

template <class Codec>
void layoutAccess(Codec& io, size_t at, RaAccess& access) {
    layoutOldAccess(io, at, access);
    for (size_t group = 0; group < FLAG_GROUPS; ++group) io.byte(at + 6 + group, access.forbidden[group]);
}

}  // namespace halvex
