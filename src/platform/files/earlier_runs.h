// What a killed run leaves behind: hidden drafts, second names and journals beside the files that it was
// writing. Each run notes the directories in which it makes such files, in a record in the program's
// directory that it keeps locked for as long as it lives; the next start clears up after every run whose
// record nobody holds any more, and touches nothing of a run that is still going. For this layer only.
#pragma once

#include <string>
#include <vector>

namespace halvex::platform {

// Clears up after the runs that are gone, then begins this run's record in the program's directory.
void beginRunRecord(const std::string& programDirectory);

// To be called before a hidden file is made in the directory.
void noteWorkIn(const std::string& directory);

// After a run that ended as it should: its record goes.
void endRunRecord();

// Finishes or undoes the interrupted groups, and removes the hidden files that no living run holds.
void clearLeftovers(const std::vector<std::string>& directories);

}  // namespace halvex::platform
