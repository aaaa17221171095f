// What Hurl, Copy and AutoHurl share: descriptions that go to another area's list ahead of their files. Until
// the source list is written a description stands in both lists, and never in neither.
#pragma once

#include <string_view>

#include "filelists/formats/list_file.h"
#include "filelists/model/desc_list.h"
#include "toolkit/files/file_copy.h"

namespace halvex {

// Whether an area has the list's directory or the list's file, and so cannot be a target for it.
bool sharesFilesWith(const DescList& list, const FileArea& area);

TextWindow openHurlLog();

class FileMoves {
public:
    FileMoves(DescList& target, TextWindow& log) : target_(target), log_(log) {}

    bool targetHasFileOf(const DescLine& entry) const;

    // A copy of the line in the target list in front of `before`, to be written there by the next send.
    DescLine* place(DescLine* before, const DescLine& line);
    // Takes the copy last placed out again, its file having stayed. The target's file is written anew only
    // if it was written with the copy.
    void withdraw(DescLine& copy);

    // Readies the file to go, so that a file with no room to go to fails before anything is written; then
    // writes the target list if it has changed, and only then puts the file in place. A target directory
    // that is gone is said by name, and nothing is written. Ends the entry's line in the log, unless the
    // target list changed on disk: the caller may read it again and try once more.
    TransferResult send(const DescLine& entry, Transfer transfer);

    // How the last send or saveTarget ended for the target list: WRITTEN where nothing was to be written.
    // A list changed on disk is the caller's to report.
    Saved listSaved() const { return listSaved_; }
    bool listFailed() const { return listSaved_ != Saved::WRITTEN; }

    // The target list has changed in memory.
    void changed() { unsaved_ = true; }

    // Writes the target list if it has changed since it was last written.
    Saved saveTarget();

    // The end of an entry's line in the log.
    void logOutcome(const TransferResult& result);

private:
    Saved write(bool asACopy);

    DescList& target_;
    TextWindow& log_;
    bool unsaved_ = false;
    bool unsavedBeforePlacing_ = false;
    bool writtenSincePlacing_ = false;
    Saved listSaved_ = Saved::WRITTEN;
};

}  // namespace halvex
