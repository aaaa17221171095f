// Writing the listings: the text files that describe the board's files for its callers.
#pragma once

#include <cstdint>

namespace halvex {

// Bit 0 of the mask is listing 1. Each area's list is read once for all of them.
void createListings(uint16_t mask);

void menuCreateListing();

}  // namespace halvex
