// The note that a group of replacements leaves in each of its directories while it is under way, and
// from which the next run finishes or undoes the group. For this layer only.
//
// A group first sets every old file aside under an invisible name, then makes its commit mark, then
// moves every new file in. So with the mark there, what is left to move in is moved in; without it,
// what was set aside is put back. Either can be repeated any number of times.
#pragma once

#include <string>
#include <vector>

#include "platform/files/descriptor.h"

namespace halvex::platform {

// Two names in the journal's own directory.
struct JournalStep {
    std::string visible;
    std::string hidden;
};

struct Journal {
    std::string token;                     // tells this group's hidden files from any other's
    std::vector<std::string> directories;  // all of the group's, relative to this one; the first has the mark
    std::vector<JournalStep> setAside;
    std::vector<JournalStep> moveIn;

    std::string hiddenName(const std::string& purpose) const { return ".halvex-" + token + '-' + purpose; }
    std::string commitMark(const std::string& directory) const;
};

[[nodiscard]] bool writeJournal(const std::string& directory, const Journal& journal);

// True while a group is unfinished here and nobody is working on it.
bool hasOpenJournal(const std::string& directory);

// Finishes or undoes, in all its directories, the group whose journal lies in this one.
void settleJournal(const std::string& directory);

// Keeps other groups, and those who would settle ours, out of a directory. Waits for its turn.
Descriptor lockDirectory(const std::string& directory);

// The same as settleJournal for one who holds the locks.
void settleLockedJournal(const std::string& directory, const Journal& journal);

}  // namespace halvex::platform
