// The one rule by which an entry's text becomes lines, and lines become its text again. Every reader and
// writer, every operation and the editor cut and join by it, so that a list that one of them wrote is a list
// that every other keeps.
//
// Lines are broken at blanks, as wide as the shape asks ("Description Length" in the wrapped shape, else the
// format's limit). A word that is wider than that, but fits a line, stands whole on a line of its own. Only a
// word that no line of the format holds is cut, and then at the format's limit: the line fills its room, and
// the line below begins with a blank, the glue mark, in front of the word's next piece. So a line that is
// shorter than its room is never joined into a word with the next, and a full line only where the next is
// marked: every other pair of lines is joined with a blank.
#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {

// How long the lines of a list may be in memory, so that its format writes each of them as one line.
struct LineRooms {
    int line;             // the whole text of an entry
    int continuation;     // the text of a continuation line behind its indent
    int plain = INT_MAX;  // any line that is neither an entry nor a continuation line
    // The description stands at a fixed column, as in a DIR file, and not behind the blanks as typed.
    bool fixedNameColumns = false;
};

// In front of the text of a continuation line that goes on the word that the full line above it ends in.
constexpr char GLUE_MARK = ' ';

enum class LineKind { ENTRY, CONTINUATION, PLAIN };

class LineRule {
public:
    // `limit` is what a line of the format holds; `breakAt` how wide lines are broken at blanks, at most
    // that.
    explicit LineRule(LineRooms limit) : LineRule(limit, limit) {}
    LineRule(LineRooms limit, LineRooms breakAt);

    // The pieces of an entry's text: the first for the entry line, the others the texts of its continuation
    // lines behind their indent. The first `keptFront` characters (the name and the counter) stay on the
    // entry line as they are, and so do the blanks in front of the first word behind them where it fits
    // there.
    std::vector<std::string> cutEntry(std::string_view text, size_t keptFront = 0) const;
    // A paragraph of continuation lines. With `glued`, its first line goes on the word that the line above
    // ends in, and carries the mark.
    std::vector<std::string> cutParagraph(std::string_view text, bool glued = false) const;
    // A line that is neither: its blanks stay as they are where it is cut at one, its indent gives way where
    // its first word would not fit behind it, and what is left goes on in continuation lines.
    std::vector<std::string> cutPlain(std::string_view text) const;

    // Whether a line with this text (a continuation line's behind its indent) reaches the limit.
    bool fills(std::string_view text, LineKind kind) const;
    // Whether the text `below` (behind its indent, as it stands) goes on the word that `above` ends in.
    bool gluesOn(std::string_view above, LineKind aboveKind, std::string_view below) const;
    // Adds the text of the line below to what was joined so far, whose last line was `above`.
    void join(std::string& joined, std::string_view above, LineKind aboveKind, std::string_view below) const;

    const LineRooms& limit() const { return limit_; }
    // How wide a line of this kind is broken at blanks.
    size_t width(LineKind kind) const;

private:
    LineRooms limit_;
    LineRooms breakAt_;
};

// The text of a continuation line behind its indent of `indent` blanks: what stands there, with the glue mark
// where more blanks than the indent stand in front of it.
std::string_view behindIndent(std::string_view text, size_t indent);
// Where that text starts in the line.
size_t textStartBehind(std::string_view text, size_t indent);

}  // namespace halvex
