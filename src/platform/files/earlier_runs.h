// What a killed run leaves behind: hidden drafts, second names and journals beside the files that it was
// writing. Each run notes the directories in which it makes such files, in a record in the program's
// directory that it keeps locked for as long as it lives; the next start clears up after every run whose
// record nobody holds any more, and touches nothing of a run that is still going. For this layer only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/descriptor.h"

namespace halvex::platform {

// Begins this run's record in the program's directory, then clears up after the runs that are gone. Returns
// 0, or the errno for a record that could not be made; a run without one must not write, for nothing
// would clear up after it.
[[nodiscard]] int beginRunRecord(const std::string& programDirectory);

// The host path of this run's record, or "" without one.
std::string runRecordPath();

// To be called before a hidden file is made in the directory; false, with errno, when the record cannot
// take the note, and then no hidden file may be made there.
[[nodiscard]] bool noteWorkIn(const std::string& directory);

// A group that could not be settled: the record stays when the run ends, so that the next start settles it.
void leaveWorkForNextStart();

// A hidden file that could not be removed, be it this run's or an earlier one's: it is told, and the record
// stays, so that the next start tries again.
void noteUnremoved(const std::string& directory, const std::string& name, int error);

// After a run that ended as it should: its record goes, unless work was left in it.
void endRunRecord();

// Work that spans more than one group of files, such as a file that moves to another area with its
// description, written down beside the run record while it is under way. The layers above finish it
// after a kill. A note is held for as long as its run lives; one that nobody holds is an abandoned run's.
class WorkNote {
public:
    WorkNote() = default;
    WorkNote(const WorkNote&) = delete;
    WorkNote& operator=(const WorkNote&) = delete;
    ~WorkNote() = default;  // closing it lets the next start take a note that was not dropped

    // The first entry makes the note. False, with errno, when it cannot be written down.
    [[nodiscard]] bool add(std::string_view entry);
    // The work is done; after a failure the note stays, which only costs the next start some checks.
    void drop();

private:
    std::string path_;
    Descriptor file_;
};

// The note of a run that is gone, held until this one has finished its work or given up.
class AbandonedNote {
public:
    AbandonedNote(std::string path, Descriptor lock, std::vector<std::string> entries)
        : path_(std::move(path)), lock_(std::move(lock)), entries_(std::move(entries)) {}

    const std::vector<std::string>& entries() const { return entries_; }
    void finished() const;

private:
    std::string path_;
    Descriptor lock_;
    std::vector<std::string> entries_;
};

std::vector<AbandonedNote> takeAbandonedNotes();

// Finishes or undoes the interrupted groups, and removes the hidden files that no living run holds. False
// when a group is left, because the system would not let it be settled.
// `gone` are the records of the runs that left them, which this run holds while it clears up after them.
bool clearLeftovers(const std::vector<std::string>& directories, const std::vector<std::string>& gone);

}  // namespace halvex::platform
