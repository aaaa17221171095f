// The operations that load, change and write the list of each area in turn.
#pragma once

namespace halvex {

// In the areas of the "Orphan/Missing check".
void deleteMissingFiles();
void adjustFileLists();
void addOrphans();

// In the "Limited Action Areas".
void updateHeaders();

// In every area.
void sortFileLists();

}  // namespace halvex
