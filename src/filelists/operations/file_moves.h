// What Hurl, Copy and AutoHurl share: files that go to another area ahead of their descriptions, and
// come back if the descriptions cannot follow.
#pragma once

#include <string_view>
#include <vector>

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

    // Moves or copies the entry's file and ends its line in the log.
    TransferResult send(const DescLine& entry, Transfer transfer);

    // Writes the target list. If that fails the moved files go back, or a message says where they are.
    [[nodiscard]] bool saveTarget();

private:
    struct Move {
        String from;
        String to;
        bool replacedAnother;
    };

    DescList& target_;
    TextWindow& log_;
    std::vector<Move> moves_;
};

}  // namespace halvex
