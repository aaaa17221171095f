// The columns of the list formats, in one place for the readers, the writers, the rooms of the line rule and
// the editor: where a name ends, where a continuation line's text starts in each format.
#pragma once

#include <string_view>

namespace halvex {

constexpr int LONGEST_FILE_NAME = 12;
// The name and the blank behind it; in memory every description starts behind them.
constexpr int NAME_COLUMN_WIDTH = 13;

// FILES.BBS: a continuation line begins with 32 blanks, ProBoard's with "+".
constexpr std::string_view FILES_BBS_INDENT = "                                ";
constexpr std::string_view PROBOARD_MARK = "+";
static_assert(FILES_BBS_INDENT.size() == 32);

// PCBoard's DIR file: the size ends before column 21, the description starts behind 33 characters, and a
// continuation line's bar stands in column 32.
constexpr int DIR_LAST_SIZE_COLUMN = 21;
constexpr int DIR_DESCRIPTION_COLUMN = 33;
constexpr std::string_view DIR_CONTINUATION_PREFIX = "                               | ";
static_assert(DIR_CONTINUATION_PREFIX.size() == DIR_DESCRIPTION_COLUMN);

}  // namespace halvex
