// The two shapes of an entry: one long line, or a line with continuation lines below it. New text is
// always stored before old text goes, so that a full heap loses nothing.
//
// Both shapes join and cut by the line rule: the entry is joined whole and cut anew, so that its lines follow
// from its text and the rooms alone, whatever shape it had before.
#include <algorithm>
#include <span>
#include <vector>

#include "areas/settings/program_config.h"
#include "filelists/formats/list_file.h"
#include "filelists/model/desc_list.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

constexpr int LINES_WORTH_AN_INDICATOR = 100;

using Pieces = std::vector<std::string>;

template <class Action>
void forEachEntry(DescList& list, Action action) {
    const Working working("Wrapping", list.lines.count() > LINES_WORTH_AN_INDICATOR);
    for (DescLine* line = list.lines.head(); line; line = line->next) {
        if (line->isEntry()) action(*line);
    }
}

size_t roomOf(int room) {
    return static_cast<size_t>(std::max(room, 1));
}

// So that the name keeps the first word of the description with it, also where a sysop has typed that
// right behind the name.
size_t behindName(std::string_view entry) {
    return firstWordOf(entry).size();
}

// The first word of a description stays on its entry's line. Where blanks in front of it would push it past
// the end of that line, they give way as far as the name column, rather than the word being cut.
String closedUp(std::string_view entry, int room) {
    const size_t name = behindName(entry);
    const size_t column = std::max<size_t>(name + 1, NAME_COLUMN_WIDTH);
    const size_t start = entry.find_first_not_of(' ', name);
    if (start == std::string_view::npos || start <= column) return {entry};
    const size_t end = std::min(entry.find(' ', start), entry.size());
    if (end <= roomOf(room)) return {entry};
    return String(entry.substr(0, column)) + entry.substr(start);
}

// Where the description stands at a fixed column, a name typed with fewer blanks behind it is written with
// the whole name column: the entry is measured and cut so, as it will be written.
String atNameColumn(std::string_view entry) {
    const size_t name = firstWordOf(entry).size();
    const size_t start = entry.find_first_not_of(' ', name);
    if (start >= NAME_COLUMN_WIDTH) return {entry};  // also where nothing follows the name
    String padded(entry.substr(0, name));
    return padRight(padded, NAME_COLUMN_WIDTH) + entry.substr(start);
}

bool holdsAlready(const DescLine& first, const DescLine* end, std::string_view firstText,
                  std::span<const std::string> later) {
    if (first.text().view() != firstText) return false;
    const DescLine* line = first.next;
    for (const std::string& piece : later) {
        if (line == end || line->text().view() != continuationText(piece).view()) return false;
        line = line->next;
    }
    return line == end;
}

// The line `first` gets the first text, and continuation lines with the later pieces take the places of the
// lines from the one behind it up to `end`. All or nothing.
bool replaceLines(DescList& list, DescLine& first, DescLine* end, std::string_view firstText,
                  std::span<const std::string> later) {
    if (holdsAlready(first, end, firstText, later)) return true;
    DescLine* firstNew = nullptr;
    const auto removeNew = [&] {
        while (firstNew && firstNew != end) list.removeLine(*std::exchange(firstNew, firstNew->next));
    };
    for (const std::string& piece : later) {
        DescLine* line = list.insertPlainLine(end, continuationText(piece));
        if (!line) {
            removeNew();
            return false;
        }
        line->set(LINE_CONTINUATION);
        if (!firstNew) firstNew = line;
    }
    if (!first.setText(firstText)) {
        removeNew();
        return false;
    }
    for (DescLine* const keep = firstNew ? firstNew : end; first.next != keep;) list.removeLine(*first.next);
    return true;
}

// The lines from `first` up to the next line of blanks, or to the end of the entry.
const DescLine* endOfParagraph(const DescLine& first) {
    const DescLine* end = first.next;
    while (end && end->isContinuation() && !trimLeft(end->text()).empty()) end = end->next;
    return end;
}

// A line that fills the room of the wrapped shape was cut there only if the lines have that shape: in the
// other, it may be a word that happens to be that long.
CutMarks marksOfParagraph(const DescLine& first, const DescLine* end, CutMarks marks) {
    const auto fitsWrapped = [&marks](const DescLine& line) {
        return line.isContinuation() ? trimLeft(line.text()).length() <= marks.wrapped.continuation
                                     : line.text().length() <= marks.wrapped.line;
    };
    for (const DescLine* line = &first; line != end; line = line->next) {
        if (!fitsWrapped(*line)) return {marks.format, marks.format};
    }
    return marks;
}

// Where the lines are known to have the wrapped shape, as in the editor's wrap mode, one that has just grown
// longer does not make the others look unwrapped. Nor does it part a cut word: typed on, its first word may
// have run past the room of a line before the entry is cut anew, and still be the rest of the word above.
String joinedFrom(const DescLine& first, const DescLine*& end, const CutMarks& allMarks, bool knownWrapped) {
    end = endOfParagraph(first);
    CutMarks marks = knownWrapped ? allMarks : marksOfParagraph(first, end, allMarks);
    marks.knownWrapped = knownWrapped;
    std::string joined(first.isContinuation() ? trimLeft(first.text()) : first.text());
    std::string last = joined;
    bool lastIsEntryLine = !first.isContinuation();
    for (const DescLine* line = first.next; line != end; line = line->next) {
        std::string more(trimLeft(line->text()));
        joinPiece(joined, last, lastIsEntryLine, more, marks);
        last = std::move(more);
        lastIsEntryLine = false;
    }
    return joined;
}

// The entry, and each paragraph of its continuation lines behind a line of blanks, joined and cut anew.
// Returns the number of lines that the entry's first paragraph now has.
int reshapeEntry(DescList& list, DescLine& entry, LineRooms rooms, Typing typing, bool knownWrapped = false) {
    if (!entry.isEntry()) return 0;
    // Most entries are one line that fits: they stay as they are, and cost no more than a look.
    if (typing == Typing::NO && (!entry.next || entry.next->isEntry() || !entry.next->isContinuation()) &&
        entry.text().length() <= rooms.line)
        return 1;
    const CutMarks marks = cutMarksOf(list);
    knownWrapped = knownWrapped || list.linesWrapped;
    const DescLine* end = nullptr;
    String whole = closedUp(joinedFrom(entry, end, marks, knownWrapped), rooms.line);
    if (rooms.fixedNameColumns && entry.hasNameColumn()) whole = atNameColumn(whole);
    LineRooms entryRooms = rooms;
    entryRooms.keptFront = counterEndIn(whole);
    // The sysop types on behind the last word: it must not fill its line, or what is typed below it would
    // read as the rest of it.
    Pieces pieces = cutIntoPieces(whole, entryRooms, marks, false, typing == Typing::YES);
    // The cursor needs a line to go on in.
    if (typing == Typing::YES && pieces.size() == 1 && pieces.front().size() == roomOf(rooms.line))
        pieces.emplace_back(" ");
    if (!replaceLines(list, entry, const_cast<DescLine*>(end), pieces.front(), std::span(pieces).subspan(1)))
        return 0;
    const int count = static_cast<int>(pieces.size());

    for (auto* line = const_cast<DescLine*>(end); line && line->isContinuation();) {
        if (trimLeft(line->text()).empty()) {
            line = line->next;
            continue;
        }
        const String paragraph = joinedFrom(*line, end, marks, knownWrapped);
        const Pieces more = cutIntoPieces(paragraph, rooms, marks, true);
        auto* const next = const_cast<DescLine*>(end);
        replaceLines(list, *line, next, continuationText(more.front()), std::span(more).subspan(1));
        line = next;
    }
    return count;
}

// The text of a line as it will be written: with the whole name column where the description stands at a
// fixed one.
String measuredText(const DescLine& line, LineRooms rooms) {
    String text = line.text();
    return rooms.fixedNameColumns && line.hasNameColumn(text) ? atNameColumn(text) : text;
}

// Whether the line fits its room as it stands, read once: then there is nothing to cut, nor to keep apart
// from the line above. A DIR entry may be written with a wider name column than it was typed with.
bool fitsAsItIs(const DescLine& line, std::string_view text, LineRooms rooms) {
    if (line.isEntry())
        return text.size() + (rooms.fixedNameColumns ? NAME_COLUMN_WIDTH : 0) <= roomOf(rooms.line);
    if (!line.has(LINE_HEADING) && blankInNameColumns(text))
        return text.size() - std::min(text.find_first_not_of(' '), text.size()) <= roomOf(rooms.continuation);
    return text.size() <= roomOf(rooms.plain);
}

// The lines below it are not joined to it here, but may be later: its last piece must not look cut.
void fitLine(DescList& list, DescLine& line, LineRooms rooms, const CutMarks& marks) {
    String text = measuredText(line, rooms);
    const bool isContinuation = !line.isEntry() && !line.has(LINE_HEADING) && blankInNameColumns(text);
    const auto blanks = static_cast<int>(std::min(text.view().find_first_not_of(' '), text.view().size()));
    const int room = isContinuation ? rooms.continuation : line.isEntry() ? rooms.line : rooms.plain;
    if (text.length() - (isContinuation ? blanks : 0) <= room) return;
    const bool continued = line.next && line.next->isContinuation() && !trimLeft(line.next->text()).empty();
    const String below = continued ? trimLeft(line.next->text()) : String();
    const std::string_view nextWord = firstWordOf(below);
    if (isContinuation) {
        const String trimmed = trimLeft(text);
        const Pieces pieces = cutIntoPieces(trimmed, rooms, marks, true, continued, nextWord);
        replaceLines(list, line, line.next, continuationText(pieces.front()), std::span(pieces).subspan(1));
        return;
    }
    const LineRooms lineRooms{room, rooms.continuation, rooms.plain, rooms.fixedNameColumns,
                              line.isEntry() ? counterEndIn(text) : 0};
    const Pieces pieces = cutIntoPieces(text, lineRooms, marks, false, continued, nextWord);
    replaceLines(list, line, line.next, pieces.front(), std::span(pieces).subspan(1));
}

// Whether a line that begins with a word as long as the room, or with one that is cut at the ends of lines
// from its front, would leave a piece that fills its line (or has the length of a cut line of the other
// shape) with more behind it: that piece would look cut, and the word behind it would be glued to it.
bool frontWordLooksCut(const DescLine& line, std::string_view more, size_t room, const CutMarks& marks) {
    const size_t first = std::min(more.find(' '), more.size());
    const bool continued = line.next && line.next->isContinuation() && !trimLeft(line.next->text()).empty();
    if (first < room || (first == more.size() && !continued)) return false;
    return marks.marksLastPiece(first, room);
}

// Where no word of the continuation line above can go down in front of the long word, its front goes up
// behind that line instead, filling it as a cut one, where that leaves sound pieces below.
bool pullFrontUp(DescLine& above, DescLine& line, std::string_view piece, size_t room,
                 const CutMarks& marks) {
    if (piece.empty() || piece.back() == ' ' || piece.size() + 2 > room) return false;  // not into blanks
    const std::string more(trimLeft(line.text()));
    const size_t up = room - piece.size() - 1;  // less than the word, which is at least as long as the room
    if (marks.marksLastPiece(std::min(more.find(' '), more.size()) - up, room)) return false;
    if (!above.setText(String(above.text()) + " " + more.substr(0, up))) return false;
    line.setText(continuationText(more.substr(up)));
    return true;
}

// A line too long for the file, below a line that fills its room, would be cut so that its first piece
// looks like the rest of a word cut above. Where the two lines as they stand are not a cut word, the last
// word above goes down in front of it, so that the blank between them stays. The same where the line's first
// word would leave a piece that looks cut: with a word from above in front of it, it is cut soundly. Whether
// a line changed.
bool keepBlankAbove(DescLine* above, DescLine& line, LineRooms rooms, const CutMarks& marks) {
    if (!above || line.isEntry() || line.has(LINE_HEADING) || !blankInNameColumns(line.text())) return false;
    const std::string more(trimLeft(line.text()));
    const size_t room = roomOf(rooms.continuation);
    if (more.size() <= room) return false;
    const bool aboveIsEntry = above->isEntry();
    if (!aboveIsEntry && !above->isContinuation()) return false;
    const std::string text(above->text());
    const std::string piece(aboveIsEntry ? text : std::string(trimLeft(above->text())));
    const bool looksCut = frontWordLooksCut(line, more, room, marks);
    if (!looksCut && (!endsInCut(piece, aboveIsEntry, marks) || gluesOn(piece, aboveIsEntry, more, marks)))
        return false;
    const size_t blank = text.rfind(' ');
    if (blank == std::string::npos || text.size() - blank > piece.size())
        return looksCut && !aboveIsEntry && pullFrontUp(*above, line, piece, room, marks);
    const size_t kept = text.find_last_not_of(' ', blank) + 1;
    // An entry keeps the first word of its description behind its name.
    if (kept == 0 || (aboveIsEntry && text.substr(0, kept).find(' ') == std::string::npos)) return false;
    if (!line.setText(continuationText(text.substr(blank + 1) + " " + more))) return false;
    above->setText(text.substr(0, kept));
    return true;
}

// Whether the first word of a line's text, cut from the start of the line, would end on a full line with
// more behind it: it would read as cut together with the word that follows.
bool startsUnsoundly(std::string_view text, LineRooms rooms, const CutMarks& marks) {
    const size_t room = roomOf(rooms.continuation);
    const size_t word = std::min(text.find(' '), text.size());
    if (word == text.size() || word < room) return false;
    return marks.marksLastPiece(word, room);
}

// A continuation line too long for the file whose first word, cut at the start of the line, would end on a
// full line, where no word from above could go down in front of it: it is joined to the line above of the
// same entry, and the two are cut as one, so that the long word starts behind the text above.
bool joinsAbove(DescList& list, DescLine* above, DescLine& line, LineRooms rooms, const CutMarks& marks) {
    if (!above || (!above->isEntry() && !above->isContinuation()) || line.isEntry() ||
        line.has(LINE_HEADING) || !blankInNameColumns(line.text()))
        return false;
    const std::string more(trimLeft(line.text()));
    const bool aboveIsEntry = above->isEntry();
    const std::string piece(aboveIsEntry ? above->text() : trimLeft(above->text()));
    if (more.size() <= roomOf(rooms.continuation) || !startsUnsoundly(more, rooms, marks) || piece.empty() ||
        gluesOn(piece, aboveIsEntry, more, marks))
        return false;
    // Behind the name column, where the entry has no description yet.
    std::string joined(trimRight(piece));
    joined.resize(aboveIsEntry ? std::max(joined.size() + 1, size_t{NAME_COLUMN_WIDTH}) : joined.size() + 1,
                  ' ');
    joined += more;
    if (!above->setText(aboveIsEntry ? String(joined) : continuationText(joined))) return false;
    list.removeLine(line);
    return true;
}

// The pieces of the word that `last` ends in, from the lines at `end` on that go on it without a blank,
// appended to `glued`. Returns the first line that does not.
DescLine* gluePieces(DescLine* end, std::string last, bool lastIsEntryLine, std::string& glued,
                     const CutMarks& marks) {
    for (; end && end->isContinuation(); end = end->next) {
        std::string more(trimLeft(end->text()));
        if (more.empty() || !gluesOn(last, lastIsEntryLine, more, marks)) break;
        glued += more;
        last = std::move(more);
        lastIsEntryLine = false;
    }
    return end;
}

}  // namespace

LineRooms wrappedRooms(LineRooms rooms) {
    const int width = programConfig.descriptionLength;
    const int counterWidth = continuationIndent() - NAME_COLUMN_WIDTH;
    return {std::min(NAME_COLUMN_WIDTH + width, rooms.line),
            std::min(width - counterWidth, rooms.continuation), rooms.plain, rooms.fixedNameColumns};
}

CutMarks cutMarksOf(const DescList& list) {
    const LineRooms format = lineRoomsOf(list);
    return {format, programConfig.useAutoWrap ? wrappedRooms(format) : format};
}

void DescList::unwrapEntry(DescLine& entry, LineRooms rooms) {
    reshapeEntry(*this, entry, rooms, Typing::NO);
}

void DescList::fitLines(LineRooms rooms) {
    const CutMarks marks = cutMarksOf(*this);
    DescLine* above = nullptr;
    for (DescLine* line = lines.head(); line;) {
        DescLine* const next = line->next;
        if (!fitsAsItIs(*line, line->text(), rooms)) {
            if (!keepBlankAbove(above, *line, rooms, marks) && joinsAbove(*this, above, *line, rooms, marks))
                line = above;
            fitLine(*this, *line, rooms, marks);
        }
        for (above = line; above->next != next;) above = above->next;
        line = next;
    }
}

bool DescList::setTextJoiningCuts(DescLine& line, std::string_view newText) {
    const CutMarks marks = cutMarksOf(*this);
    // An entry of several lines in the wrapped shape keeps that shape, which its longer first line would
    // otherwise hide from the next join.
    const DescLine* paragraphEnd = endOfParagraph(line);
    const bool wasWrapped = programConfig.useAutoWrap && line.isEntry() && paragraphEnd != line.next &&
                            marksOfParagraph(line, paragraphEnd, marks).wrapped.line == marks.wrapped.line &&
                            marks.wrapped.line != marks.format.line;
    // Without the indent of a continuation line.
    const auto textOf = [&line](std::string_view text) {
        return std::string(line.isContinuation() ? trimLeft(text).view() : text);
    };
    std::string glued;
    DescLine* end = gluePieces(line.next, textOf(line.text()), line.isEntry(), glued, marks);
    // A line that ended at a blank may come to fill its room with the new text, and would then look cut in
    // a word: the line below joins it behind a blank, with the pieces of a word that that line was cut in,
    // and they are cut anew as one.
    if (glued.empty() && end && end->isContinuation() && endsInCut(textOf(newText), line.isEntry(), marks)) {
        const std::string more(trimLeft(end->text()));
        if (!more.empty()) {
            glued = " " + more;
            end = gluePieces(end->next, more, false, glued, marks);
        }
    }
    if (!line.setText(String(newText) + glued)) return false;
    while (line.next != end) removeLine(*line.next);
    if (wasWrapped && line.text().length() > marks.wrapped.line)
        reshapeEntry(*this, line, wrappedRooms(lineRoomsOf(*this)), Typing::NO, true);
    return true;
}

void DescList::unwrapAll() {
    unwrapAll(lineRoomsOf(*this));
}

void DescList::unwrapAll(LineRooms rooms) {
    forEachEntry(*this, [&](DescLine& entry) { unwrapEntry(entry, rooms); });
    linesWrapped = false;
}

int DescList::wrapEntry(DescLine& entry, Typing typing) {
    return reshapeEntry(*this, entry, wrappedRooms(lineRoomsOf(*this)), typing, wrapsEntries());
}

void DescList::wrapAll() {
    wrapAll(lineRoomsOf(*this));
}

void DescList::wrapAll(LineRooms rooms) {
    const LineRooms wrapped = wrappedRooms(rooms);
    forEachEntry(*this, [&](DescLine& entry) { reshapeEntry(*this, entry, wrapped, Typing::NO); });
    linesWrapped = true;
}

bool DescList::wrapsEntries() const {
    return wrapMode && programConfig.useAutoWrap;
}

void DescList::applyWrapMode() {
    // A DIR file keeps its lines outside wrap mode, in the editor as in every other writer. Those typed in
    // wrap mode are wrapped once more first, so that the pieces of a cut word read back as one.
    const bool keepsLines = programConfig.isPcboard();
    if (wrapsEntries() || (keepsLines && linesWrapped)) {
        wrapAll();
    } else if (programConfig.useAutoWrap && !keepsLines) {
        unwrapAll();
    }
}

}  // namespace halvex
