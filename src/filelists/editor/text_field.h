// The text that the keys of the editor work on, as in a plain text field. In wrap mode a description is
// one text, however many lines it is shown on: a key changes the text, and its lines are laid out anew from
// it. Any other line is a text of its own. The cursor stands at an offset in the text; its row and column
// follow from the lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "filelists/model/desc_list.h"

namespace halvex {

// Between two lines of one description, where the sysop pressed Enter.
constexpr char LINE_BREAK = '\n';

// A description's text up to its first LINE_BREAK: the line that an entry's name and counter stand on.
inline std::string_view firstLineOf(std::string_view text) {
    return text.substr(0, text.find(LINE_BREAK));
}

struct TextField {
    // One line of the field: where its text stands in the field's text, and in which column of the line.
    struct Piece {
        DescLine* line;
        size_t start;
        size_t length;
        int column;

        size_t end() const { return start + length; }
    };

    DescLine* first = nullptr;
    DescLine* end = nullptr;  // the line behind it
    int firstRow = 0;
    bool wraps = false;  // laid out anew after each key
    std::string text;
    std::vector<Piece> pieces;
    std::string original;  // as it was read
    size_t offset = 0;     // of the cursor
    int beyond = 0;        // how many columns the cursor stands behind the end of its line

    const Piece& pieceAtCursor(const DescList& list) const {
        return pieces.at(static_cast<size_t>(list.cursorRow - firstRow));
    }
    DescLine& lastLine() const { return *pieces.back().line; }
    // Whether the character at the offset parts two lines: the blank that a line was broken at, or
    // LINE_BREAK. Overwrite leaves it alone.
    bool atLineEnd(size_t at) const;
};

// The field that the cursor is in.
TextField fieldAtCursor(DescList& list);

// Gives the field's lines its text, laid out anew where it wraps, and puts the cursor at its offset. Returns
// the number of lines it now has, or 0 if the heap had no room, in which case the lines stay as they were.
int storeField(DescList& list, TextField& field);

// The lines that a description makes, by the line rule, each with whether it begins behind a LINE_BREAK and
// where it stands in the text. The first `front` characters (an entry's name and counter) stay on the first
// line. Each paragraph between two breaks is laid out as a writer lays it out; its last line keeps the
// blanks behind its last word, which the cursor may stand behind.
struct LaidLine {
    std::string text;
    bool afterBreak = false;
    size_t start = 0;  // of its text in the description's
};
std::vector<LaidLine> layOutText(std::string_view text, size_t front, const LineWidths& widths);

}  // namespace halvex
