// The CRC-32 that the RemoteAccess 2.00 file index holds of each keyword.
#pragma once

#include <cstdint>
#include <string_view>

namespace halvex {

uint32_t crc32Update(uint8_t byte, uint32_t crc);

// Over the upper-cased text, and without the usual inversion at the end.
uint32_t crc32UpperString(std::string_view text);

}  // namespace halvex
