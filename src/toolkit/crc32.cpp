/*
 * Computes a CRC-32 byte by byte from a table of 256 entries that is built at compile time.
 */
#include "toolkit/crc32.h"

#include <array>

#include "toolkit/text/strings.h"

namespace halvex {
namespace {

// The reflected form of the polynomial, which is why the low bit is tested and the shifts go
// right.
constexpr uint32_t POLYNOMIAL = 0xEDB88320;

constexpr auto TABLE = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < table.size(); ++byte) {
        uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? POLYNOMIAL : 0);
        table[byte] = crc;
    }
    return table;
}();

}  // namespace

uint32_t crc32Update(uint8_t byte, uint32_t crc) {
    return TABLE[(crc ^ byte) & 0xFF] ^ crc >> 8;
}

uint32_t crc32UpperString(std::string_view text) {
    // An empty text returns this start value unchanged.
    uint32_t crc = UINT32_MAX;
    for (const char c : text) crc = crc32Update(static_cast<uint8_t>(upperCase(c)), crc);
    return crc;
}

}  // namespace halvex
