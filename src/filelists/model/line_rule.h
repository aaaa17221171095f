// The one rule by which an entry's text becomes lines, and lines become its text again. Every reader and
// writer, every operation and the editor cut and join by it, so that a list that one of them wrote is a list
// that every other keeps.
//
// A line is cut at a blank, where one fits; a word that no line holds is cut at the end of a line. The two
// are told apart by the line's length: a piece that was cut inside a word fills its line to the end, and a
// line that was broken at a blank never does; a word alone on a line that has the length of a cut one keeps a
// blank behind it. Joining thus puts a blank back only where one was taken out.
#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {

// How long the lines of a list may be in memory, so that its format writes each of them as one line.
struct LineRooms {
    int line;             // the whole text of an entry, or of any other line
    int continuation;     // the text of a continuation line behind its indent
    int plain = INT_MAX;  // any line that is neither an entry nor a continuation line
    // The description stands at a fixed column, as in a DIR file, and not behind the blanks as typed.
    bool fixedNameColumns = false;
    // The first characters of an entry's text that stay on its line as they are: its name and its download
    // counter.
    size_t keptFront = 0;
};

// The lengths that mark a line as cut inside a word: those of the list's own format, and those of the
// wrapped shape, so that either shape is joined back rightly.
struct CutMarks {
    LineRooms format;
    LineRooms wrapped;
    // The lines are known to have the wrapped shape, as in the editor's wrap mode, where the line being typed
    // on may have grown past its room before the entry is wrapped anew.
    bool knownWrapped = false;

    bool marksEntryLine(size_t length) const;
    bool marksContinuation(size_t length) const;
    // Whether the last piece of a word `word` characters long, cut at the ends of lines `room` long from the
    // front of one, reads as cut: it fills its line, or has the length of a cut continuation line.
    bool marksLastPiece(size_t word, size_t room) const;
};

// The length of that last piece.
size_t lastPieceOf(size_t word, size_t room);

// The pieces of an entry's text: the first for the entry line, the others for its continuation lines, each
// without an indent. Blanks between words of the description become one where the text must be cut. With
// `continuing`, the text is a paragraph of continuation lines, and every piece has their room. With
// `moreFollows`, a line that will be joined to the last piece follows, which must then not look cut either;
// `nextWord` is the first word of that line, where it is known.
std::vector<std::string> cutIntoPieces(std::string_view text, LineRooms rooms, const CutMarks& marks,
                                       bool continuing = false, bool moreFollows = false,
                                       std::string_view nextWord = {});

// Whether the text of the line below goes on without a blank behind this piece, which was cut inside a word.
bool endsInCut(std::string_view piece, bool entryLine, const CutMarks& marks);

// Whether `more`, the text of the line below, goes on the word that ends `piece` without a blank: only where
// the piece ends in a cut and the word so joined is too long for a continuation line of the shape that cut it
// to have held it whole.
bool gluesOn(std::string_view piece, bool entryLine, std::string_view more, const CutMarks& marks);

// Adds the text of the next line (without its indent) to what was joined so far.
void joinPiece(std::string& joined, std::string_view lastPiece, bool lastIsEntryLine, std::string_view more,
               const CutMarks& marks);

}  // namespace halvex
