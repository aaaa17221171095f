// The form of HALVEX.HLP, for the viewer that reads it and the tool that writes it.
//
// Behind a header and the number of topics stands each topic's offset. A topic is its number of lines, its
// title, and its scrambled lines. In a line, a link is "{text}0012", and "%%" is one percent sign.
#pragma once

#include <cstddef>

namespace halvex::help_file {

constexpr size_t TOPIC_COUNT_OFFSET = 78;
constexpr size_t INDEX_OFFSET = 80;
constexpr size_t INDEX_ENTRY_SIZE = 4;

constexpr size_t TITLE_OFFSET = 2;
constexpr size_t TITLE_SIZE = 80;
constexpr size_t LINES_OFFSET = TITLE_OFFSET + TITLE_SIZE;

constexpr size_t MAX_LINE_BYTES = 119;
constexpr size_t MAX_LINES = 239;
constexpr int MAX_LINE_COLUMNS = 75;  // what the window shows
constexpr int LINK_DIGITS = 4;

// Its own inverse, and never makes or changes a zero byte or a line feed.
constexpr char scramble(char c) {
    const int low = c & 0x7F;
    return low == '\0' || low == '\n' ? c : static_cast<char>(c ^ 0x80);
}

}  // namespace halvex::help_file
