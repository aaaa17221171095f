// A file that AutoHurl moves to another area is written down before its description goes to the target's
// list, and forgotten once the source's list is written without it. After a kill, the next start finishes
// each such move that had begun, so that every file is described once, in the list of its directory.
#pragma once

#include <string>

#include "areas/file_area.h"
#include "filelists/model/desc_list.h"
#include "platform/files/earlier_runs.h"

namespace halvex {

class MoveNotes {
public:
    // Before the target's list is written; `entriesBefore` counts the target's entries of that name.
    [[nodiscard]] bool willMove(const FileArea& source, const FileArea& target, std::string_view name,
                                int entriesBefore);
    // The source's list has been written without the files that moved.
    void sourceWritten() { note_.drop(); }

private:
    platform::WorkNote note_;
};

int entriesNamed(const DescList& list, std::string_view name);

// At start-up: the moves of runs that are gone.
void finishInterruptedMoves();

}  // namespace halvex
