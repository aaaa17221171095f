// Searching the lists of all areas, with the way from each hit into the editor and back.
#pragma once

namespace halvex {

void menuScanText();
void menuScanFilename();

}  // namespace halvex
