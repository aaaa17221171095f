// What a killed run leaves behind: hidden drafts, second names and journals beside the files that it was
// writing. Each run notes the directories in which it makes such files, in a record in the program's
// directory that it keeps locked for as long as it lives; the next start clears up after every run whose
// record nobody holds any more, and touches nothing of a run that is still going. For this layer only.
#pragma once

#include <string>
#include <vector>

namespace halvex::platform {

// Begins this run's record in the program's directory, then clears up after the runs that are gone. Returns
// 0, or the errno for a record that could not be made; a run without one must not write, for nothing
// would clear up after it.
[[nodiscard]] int beginRunRecord(const std::string& programDirectory);

// To be called before a hidden file is made in the directory; false, with errno, when the record cannot
// take the note, and then no hidden file may be made there.
[[nodiscard]] bool noteWorkIn(const std::string& directory);

// A group that could not be settled: the record stays when the run ends, so that the next start settles it.
void leaveWorkForNextStart();

// After a run that ended as it should: its record goes, unless work was left in it.
void endRunRecord();

// Finishes or undoes the interrupted groups, and removes the hidden files that no living run holds. False
// when a group is left, because the system would not let it be settled.
bool clearLeftovers(const std::vector<std::string>& directories);

}  // namespace halvex::platform
