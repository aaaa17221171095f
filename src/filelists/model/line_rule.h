// The one rule by which an entry's text becomes lines, and lines become its text again. Every reader and
// writer, every operation and the editor lay lines out by it.
//
// Lines are broken only at blanks: at "Description Length" in the wrapped shape, else where the file's line
// has no more room. A word is never cut. A word wider than any line that could hold it stands whole on a
// continuation line of its own, behind only the format's prefix, and that line alone may pass the limit:
// a word cut in the file would be cut for every caller and every later run, while a long line is at worst
// shown wrapped. Reading, every line stands as it is, and two lines of one description are one blank apart,
// so that every blank of a text is kept.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {

// How a list's file holds its lines.
enum class ListForm {
    FILES_BBS,  // a continuation line begins with 32 blanks
    PROBOARD,   // the same, with "+" in place of the blanks
    DIR_FILE,   // an entry carries its size and date, a continuation line a bar
    DATABASE,   // a description is no line of a file, and has no limit
};

// What the room of a line depends on, handed in by whoever owns the settings.
struct LineSettings {
    ListForm form = ListForm::DATABASE;
    int longestLine = INT_MAX;   // the longest line the file takes: "Max line length" less one
    int descriptionLength = 45;  // how wide the wrapped shape is
    int counterColumns = 0;      // what a download counter adds to a continuation line's indent
};

// A plain line is neither an entry nor a continuation line: a heading, a comment.
enum class LineKind { ENTRY, CONTINUATION, PLAIN };

// Measured on a line's text in memory: an entry's whole text with its name column, a continuation line's
// text behind its indent, a plain line's whole text.
struct LineRoom {
    size_t room;     // the longest text that the file takes as one line
    size_t wrapped;  // where the wrapped shape breaks it, at most the room
};

// The one place where a line's room is measured, from the line as the writer will put it in the file:
// everything in front of its text is counted (the size and date columns of a DIR entry, a size of more
// than eight digits included, and the prefix of a continuation line). `size` is the entry's file size.
LineRoom roomOf(const LineSettings& settings, LineKind kind, int64_t size = 0);

// How wide each line of a layout may be.
struct LineWidths {
    LineRoom first;  // the first line's
    LineRoom next;   // every later line's, a continuation line
    bool wrapped;    // broken at the wrapped widths, else at the rooms
};

// The lines of a text, broken at blanks: the first line's text, then those of its continuation lines behind
// their indent. The first `front` characters (an entry's name, and its counter or name column) stay on the
// first line as they are; a front of blanks alone (a plain line's indent) holds the first word, however
// long. A text that fits its first line stays as it stands; else a word goes on the line behind the blanks
// in front of it where it fits so, or begins the next line: one blank of the run is the break, and the
// others end the line above, where they may pass its room. The first word behind the front may take the
// first line's whole room, behind one blank where it does not fit behind the blanks there. No line but the
// first begins with a blank.
std::vector<std::string> layOut(std::string_view text, size_t front, const LineWidths& widths);

// Adds a line's text to the text read so far, one blank apart, each as it stands but for the line's leading
// blanks, which are its indent; a line of blanks adds nothing.
void joinLine(std::string& text, std::string_view line);

}  // namespace halvex
