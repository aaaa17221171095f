// The note that a group of replacements leaves in each of its directories while it is under way, and
// from which the next run finishes or undoes the group. For this layer only.
//
// A group first gives every new file a hidden name beside its place (a draft, or a second name of the
// file that moves there), and every file that it will replace a hidden second name too. Then it makes its
// commit mark, renames each new file over its place (or exchanges the visible names of files that pass
// their names round), and at last removes the files that no new one replaces. A rename takes the place of
// its target in one step, so every visible name holds a whole file at every moment, the old one or the new
// one. With the mark there, what is left to do is done; without it, what was replaced is put back and the
// hidden names go. Either works from the hidden names alone, whatever the visible ones hold by then, and
// can be repeated any number of times.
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
    std::vector<JournalStep> setAside;     // second names of the files that are replaced
    std::vector<JournalStep> moveIn;
    std::vector<std::string> removals;  // once everything has moved in

    std::string hiddenName(const std::string& purpose) const { return ".halvex-" + token + '-' + purpose; }
    std::string commitMark(const std::string& directory) const;
};

[[nodiscard]] bool writeJournal(const std::string& directory, const Journal& journal);

// True while a group is unfinished here and nobody is working on it.
bool hasOpenJournal(const std::string& directory);

enum class Settlement {
    SETTLED,
    LEFT,     // some of it could not be done; whoever settles the group next goes on the same way
    UNKNOWN,  // the system would not tell whether the group was committed, so nothing was done
};

// Finishes or undoes, in all its directories, the group whose journal lies in this one.
Settlement settleJournal(const std::string& directory);

// Keeps other groups, and those who would settle ours, out of a directory. Waits for its turn.
Descriptor lockDirectory(const std::string& directory);

// The same as settleJournal for one who holds the locks.
Settlement settleLockedJournal(const std::string& directory, const Journal& journal);

}  // namespace halvex::platform
