// What Hurl, Copy and AutoHurl share: descriptions that go to another area's list ahead of their files. Until
// the source list is written a description stands in both lists, and never in neither.
#pragma once

#include <string_view>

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

    // Writes the target list if it has changed, and only then moves or copies the entry's file; ends the
    // entry's line in the log.
    TransferResult send(const DescLine& entry, Transfer transfer);

    // Whether the last send failed because the target list could not be written.
    bool listFailed() const { return listFailed_; }

    // The target list has changed in memory.
    void changed() { unsaved_ = true; }

    // Writes the target list if it has changed since it was last written.
    [[nodiscard]] bool saveTarget();

private:
    DescList& target_;
    TextWindow& log_;
    bool unsaved_ = true;
    bool listFailed_ = false;
};

}  // namespace halvex
