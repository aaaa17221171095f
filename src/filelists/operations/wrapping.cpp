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

// The text of a continuation line that holds `piece`, without making that text.
bool isContinuationOf(std::string_view text, std::string_view piece) {
    const auto indent = static_cast<size_t>(continuationIndent());
    return text.size() == indent + piece.size() && text.find_first_not_of(' ') >= indent &&
           text.substr(indent) == piece;
}

// Whether lines with these texts are already those that the pieces give.
bool holdPieces(std::span<const String> texts, std::string_view firstText,
                std::span<const std::string> later) {
    if (texts.size() != later.size() + 1 || texts.front().view() != firstText) return false;
    for (size_t index = 0; index < later.size(); ++index) {
        if (!isContinuationOf(texts[index + 1], later[index])) return false;
    }
    return true;
}

std::vector<String> textsOf(const DescLine& first, const DescLine* end) {
    std::vector<String> texts;
    for (const DescLine* line = &first; line != end; line = line->next) texts.push_back(line->text());
    return texts;
}

// The line `first` gets the first text, and continuation lines with the later pieces take the places of the
// lines from the one behind it up to `end`. All or nothing. `present`, where the caller has read them, are
// the texts that those lines hold now.
bool replaceLines(DescList& list, DescLine& first, DescLine* end, std::string_view firstText,
                  std::span<const std::string> later, std::span<const String> present = {}) {
    std::vector<String> read;
    if (present.empty()) {
        read = textsOf(first, end);
        present = read;
    }
    if (holdPieces(present, firstText, later)) return true;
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

// An entry's lines, each read from the heap once: the entry itself, then its continuation lines.
struct EntryLines {
    std::vector<DescLine*> lines;
    std::vector<String> texts;
    DescLine* after = nullptr;  // the line behind the last of them

    explicit EntryLines(DescLine& entry) : lines{&entry}, texts{entry.text()} {
        DescLine* line = entry.next;
        // As DescLine::isContinuation tells them, with the text that is read here.
        for (; line && !line->isEntry() && !line->has(LINE_HEADING); line = line->next) {
            String text = line->text();
            if (!blankInNameColumns(text)) break;
            lines.push_back(line);
            texts.push_back(std::move(text));
        }
        after = line;
    }

    size_t count() const { return lines.size(); }
    bool isBlank(size_t index) const { return withoutLeading(texts[index]).empty(); }
    DescLine* lineAt(size_t index) const { return index < count() ? lines[index] : after; }

    // The lines from `first` up to the next line of blanks, or to the end of the entry.
    size_t endOfParagraph(size_t first) const {
        size_t end = first + 1;
        while (end < count() && !isBlank(end)) ++end;
        return end;
    }

    // A line that fills the room of the wrapped shape was cut there only if the lines have that shape: in
    // the other, it may be a word that happens to be that long.
    CutMarks marksOfParagraph(size_t first, size_t end, CutMarks marks) const {
        for (size_t index = first; index < end; ++index) {
            const int length =
                index > 0 ? static_cast<int>(withoutLeading(texts[index]).size()) : texts[index].length();
            if (length > (index > 0 ? marks.wrapped.continuation : marks.wrapped.line))
                return {marks.format, marks.format};
        }
        return marks;
    }

    // Where the lines are known to have the wrapped shape, as in the editor's wrap mode, one that has just
    // grown longer does not make the others look unwrapped.
    std::string joined(size_t first, size_t end, const CutMarks& allMarks, bool knownWrapped) const {
        const CutMarks marks = knownWrapped ? allMarks : marksOfParagraph(first, end, allMarks);
        std::string_view last = first > 0 ? withoutLeading(texts[first]) : texts[first].view();
        std::string joined(last);
        bool lastIsEntryLine = first == 0;
        for (size_t index = first + 1; index < end; ++index) {
            const std::string_view more = withoutLeading(texts[index]);
            joinPiece(joined, last, lastIsEntryLine, more, marks);
            last = more;
            lastIsEntryLine = false;
        }
        return joined;
    }

    std::span<const String> textsFrom(size_t first, size_t end) const {
        return std::span(texts).subspan(first, end - first);
    }
};

// The entry, and each paragraph of its continuation lines behind a line of blanks, joined and cut anew.
// Returns the number of lines that the entry's first paragraph now has.
int reshapeEntry(DescList& list, DescLine& entry, LineRooms rooms, Typing typing, bool knownWrapped = false) {
    if (!entry.isEntry()) return 0;
    // Most entries are one line that fits: they stay as they are, and cost no more than a look.
    const bool alone = !entry.next || entry.next->isEntry();
    if (typing == Typing::NO && alone && entry.text().length() <= rooms.line) return 1;
    const EntryLines read(entry);
    if (typing == Typing::NO && read.count() == 1 && read.texts.front().length() <= rooms.line) return 1;
    const CutMarks marks = cutMarksOf(list);
    const size_t end = read.endOfParagraph(0);
    const String whole = closedUp(read.joined(0, end, marks, knownWrapped), rooms.line);
    Pieces pieces = cutIntoPieces(whole, rooms, marks);
    // The cursor needs a line to go on in.
    if (typing == Typing::YES && pieces.size() == 1 && pieces.front().size() == roomOf(rooms.line))
        pieces.emplace_back(" ");
    if (!replaceLines(list, entry, read.lineAt(end), pieces.front(), std::span(pieces).subspan(1),
                      read.textsFrom(0, end)))
        return 0;
    const int count = static_cast<int>(pieces.size());

    // The lines behind the first paragraph are as they were read.
    for (size_t first = end; first < read.count();) {
        if (read.isBlank(first)) {
            ++first;
            continue;
        }
        const size_t last = read.endOfParagraph(first);
        const Pieces more = cutIntoPieces(read.joined(first, last, marks, knownWrapped), rooms, marks, true);
        replaceLines(list, *read.lines[first], read.lineAt(last), continuationText(more.front()),
                     std::span(more).subspan(1), read.textsFrom(first, last));
        first = last;
    }
    return count;
}

// The lines below it are not joined to it here, but may be later: its last piece must not look cut. `text`
// is the text that the line holds.
void fitLine(DescList& list, DescLine& line, String text, LineRooms rooms, const CutMarks& marks) {
    // Where the description stands at a fixed column, a name typed with one blank behind it is written
    // with the whole name column: it is measured and cut so.
    if (rooms.fixedNameColumns && line.hasNameColumn(text)) {
        const String description = descriptionOf(text);
        if (text.length() - description.length() < NAME_COLUMN_WIDTH) {
            String name(firstWordOf(text));
            text = padRight(name, NAME_COLUMN_WIDTH) + description;
        }
    }
    const bool isContinuation = !line.isEntry() && !line.has(LINE_HEADING) && blankInNameColumns(text);
    const auto blanks = static_cast<int>(std::min(text.view().find_first_not_of(' '), text.view().size()));
    const int room = isContinuation ? rooms.continuation : line.isEntry() ? rooms.line : rooms.plain;
    if (text.length() - (isContinuation ? blanks : 0) <= room) return;
    const bool continued = line.next && line.next->isContinuation() && !trimLeft(line.next->text()).empty();
    if (isContinuation) {
        const String trimmed = trimLeft(text);
        const Pieces pieces = cutIntoPieces(trimmed, rooms, marks, true, continued);
        replaceLines(list, line, line.next, continuationText(pieces.front()), std::span(pieces).subspan(1));
        return;
    }
    const Pieces pieces = cutIntoPieces(text, {room, rooms.continuation, rooms.plain, rooms.fixedNameColumns},
                                        marks, false, continued);
    replaceLines(list, line, line.next, pieces.front(), std::span(pieces).subspan(1));
}

// A line too long for the file, below a line that fills its room, would be cut so that its first piece
// looks like the rest of a word cut above. Where the two lines as they stand are not a cut word, the last
// word above goes down in front of it, so that the blank between them stays. The same where the first
// piece would be a whole word that fills the line. `lineText` is the text that the line holds; true where
// the line was given another.
bool keepBlankAbove(DescLine* above, DescLine& line, std::string_view lineText, LineRooms rooms,
                    const CutMarks& marks) {
    if (!above || line.isEntry() || line.has(LINE_HEADING) || !blankInNameColumns(lineText)) return false;
    const std::string more(trimLeft(lineText));
    if (more.size() <= roomOf(rooms.continuation)) return false;
    const bool aboveIsEntry = above->isEntry();
    if (!aboveIsEntry && !above->isContinuation()) return false;
    const std::string text(above->text());
    const std::string piece(aboveIsEntry ? text : std::string(trimLeft(above->text())));
    // A first word that fills the room exactly would stand alone on a line that looks cut, and the word
    // behind it would be glued to it: with a word from above in front of it, it is cut soundly.
    const bool fillsItsLine = more.find(' ') == roomOf(rooms.continuation);
    if (!fillsItsLine &&
        (!endsInCut(piece, aboveIsEntry, marks) || gluesOn(piece, aboveIsEntry, more, marks)))
        return false;
    const size_t blank = text.rfind(' ');
    if (blank == std::string::npos || text.size() - blank > piece.size()) return false;
    const size_t kept = text.find_last_not_of(' ', blank) + 1;
    if (kept == 0) return false;
    if (!line.setText(continuationText(text.substr(blank + 1) + " " + more))) return false;
    above->setText(text.substr(0, kept));
    return true;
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
        String text = line->text();
        if (keepBlankAbove(above, *line, text, rooms, marks)) text = line->text();
        fitLine(*this, *line, std::move(text), rooms, marks);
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
