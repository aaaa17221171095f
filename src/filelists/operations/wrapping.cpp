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
// longer does not make the others look unwrapped.
String joinedFrom(const DescLine& first, const DescLine*& end, const CutMarks& allMarks, bool knownWrapped) {
    end = endOfParagraph(first);
    const CutMarks marks = knownWrapped ? allMarks : marksOfParagraph(first, end, allMarks);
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
    if (typing == Typing::NO && (!entry.next || !entry.next->isContinuation()) &&
        entry.text().length() <= rooms.line)
        return 1;
    const CutMarks marks = cutMarksOf(list);
    const DescLine* end = nullptr;
    const String whole = closedUp(joinedFrom(entry, end, marks, knownWrapped), rooms.line);
    Pieces pieces = cutIntoPieces(whole, rooms, marks);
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

// Where the description stands at a fixed column, a name typed with one blank behind it is written with the
// whole name column: it is measured and cut so.
String measuredText(const DescLine& line, LineRooms rooms) {
    String text = line.text();
    if (rooms.fixedNameColumns && line.hasNameColumn()) {
        const String description = line.description();
        if (text.length() - description.length() < NAME_COLUMN_WIDTH) {
            String name(firstWordOf(text));
            text = padRight(name, NAME_COLUMN_WIDTH) + description;
        }
    }
    return text;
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
    const Pieces pieces = cutIntoPieces(text, {room, rooms.continuation, rooms.plain, rooms.fixedNameColumns},
                                        marks, false, continued, nextWord);
    replaceLines(list, line, line.next, pieces.front(), std::span(pieces).subspan(1));
}

// The first word of `more`, longer than a continuation line and as long as some lines of them, goes up in
// part behind the text of the line above, which then ends in a cut: the last of the pieces below is short
// of its line, and the word behind it keeps its blank. False where that leaves no sound pieces.
bool pullUpHead(DescLine& above, DescLine& line, std::string_view more, LineRooms rooms,
                const CutMarks& marks) {
    const bool aboveIsEntry = above.isEntry();
    const String measured = aboveIsEntry ? measuredText(above, rooms) : above.text();
    const std::string_view text = measured.view().substr(0, measured.view().find_last_not_of(' ') + 1);
    const size_t indent = aboveIsEntry ? 0 : text.find_first_not_of(' ');
    if (text.empty() || indent == std::string_view::npos) return false;
    const size_t used = text.size() - indent + 1;
    const size_t aboveRoom = roomOf(aboveIsEntry ? rooms.line : rooms.continuation);
    const size_t head = more.find(' ');
    if (used >= aboveRoom || head <= aboveRoom - used) return false;
    const size_t taken = aboveRoom - used;
    const size_t last = (head - taken) % roomOf(rooms.continuation);
    if (last == 0 || marks.marksContinuation(last)) return false;
    const String before = above.text();
    if (!above.setText(std::string(text) + " " + std::string(more.substr(0, taken)))) return false;
    if (line.setText(continuationText(more.substr(taken)))) return true;
    above.setText(before);
    return false;
}

// A line too long for the file, below a line that fills its room, would be cut so that its first piece
// looks like the rest of a word cut above. Where the two lines as they stand are not a cut word, the last
// word above goes down in front of it, so that the blank between them stays. The same where the first
// word would be cut into pieces that all fill their lines, the last of them too.
void keepBlankAbove(DescLine* above, DescLine& line, LineRooms rooms, const CutMarks& marks) {
    if (!above || line.isEntry() || line.has(LINE_HEADING) || !blankInNameColumns(line.text())) return;
    const std::string more(trimLeft(line.text()));
    const size_t room = roomOf(rooms.continuation);
    if (more.size() <= room) return;
    const bool aboveIsEntry = above->isEntry();
    if (!aboveIsEntry && !above->isContinuation()) return;
    const std::string text(above->text());
    const std::string piece(aboveIsEntry ? text : std::string(trimLeft(above->text())));
    // Such a word would end on a line that looks cut, and the word behind it would be glued to it: with a
    // word from above in front of it, or its head above, it is cut soundly.
    const size_t head = more.find(' ');
    const bool fillsItsLines = head != std::string::npos && head % room == 0;
    if (!fillsItsLines &&
        (!endsInCut(piece, aboveIsEntry, marks) || gluesOn(piece, aboveIsEntry, more, marks)))
        return;
    const size_t blank = text.rfind(' ');
    const bool hasWordToMove = blank != std::string::npos && text.size() - blank <= piece.size() &&
                               text.find_last_not_of(' ', blank) != std::string::npos;
    // The first word of a description stays on its entry's line where the word below can go up instead.
    const size_t description = text.find_first_not_of(' ', firstWordOf(text).size());
    const bool takesFirstWord = aboveIsEntry && hasWordToMove && blank < description;
    if (fillsItsLines && (takesFirstWord || !hasWordToMove) && pullUpHead(*above, line, more, rooms, marks))
        return;
    if (!hasWordToMove) return;
    if (line.setText(continuationText(text.substr(blank + 1) + " " + more)))
        above->setText(text.substr(0, text.find_last_not_of(' ', blank) + 1));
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
        keepBlankAbove(above, *line, rooms, marks);
        fitLine(*this, *line, rooms, marks);
        for (above = line; above->next != next;) above = above->next;
        line = next;
    }
}

bool DescList::setTextJoiningCuts(DescLine& line, std::string_view newText) {
    const CutMarks marks = cutMarksOf(*this);
    std::string last(line.isContinuation() ? trimLeft(line.text()) : line.text());
    bool lastIsEntryLine = line.isEntry();
    DescLine* end = line.next;
    std::string glued;
    for (; end && end->isContinuation(); end = end->next) {
        std::string more(trimLeft(end->text()));
        if (more.empty() || !gluesOn(last, lastIsEntryLine, more, marks)) break;
        glued += more;
        last = std::move(more);
        lastIsEntryLine = false;
    }
    if (!line.setText(String(newText) + glued)) return false;
    while (line.next != end) removeLine(*line.next);
    return true;
}

void DescList::unwrapAll() {
    unwrapAll(lineRoomsOf(*this));
}

void DescList::unwrapAll(LineRooms rooms) {
    forEachEntry(*this, [&](DescLine& entry) { unwrapEntry(entry, rooms); });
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
}

bool DescList::wrapsEntries() const {
    return wrapMode && programConfig.useAutoWrap;
}

void DescList::applyWrapMode() {
    if (wrapsEntries()) {
        wrapAll();
    } else if (programConfig.useAutoWrap && !programConfig.isPcboard()) {
        // A DIR file keeps its lines outside wrap mode, in the editor as in every other writer.
        unwrapAll();
    }
}

}  // namespace halvex
