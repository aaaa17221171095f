// The two shapes of an entry: one long line, or a line with continuation lines below it. New text is
// always stored before old text goes, so that a full heap loses nothing.
//
// Both shapes are cut by takePiece, whose pieces joined again with one blank are cut the same way: an entry
// that is wrapped or unwrapped once more keeps its lines, and a list is the same after every save.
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

using Pieces = std::vector<std::string_view>;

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

// The first piece holds at least the word that begins at `from` or behind it.
Pieces piecesOf(std::string_view text, int firstRoom, int laterRoom, size_t from = 0) {
    Pieces pieces{takePiece(text, roomOf(firstRoom), from, roomOf(laterRoom))};
    while (!text.empty()) pieces.push_back(takePiece(text, roomOf(laterRoom)));
    return pieces;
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

// "Description Length" wide, as far as the format lets the lines be that long.
LineRooms wrappedRooms(LineRooms rooms) {
    const int width = programConfig.descriptionLength;
    const int counterWidth = continuationIndent() - NAME_COLUMN_WIDTH;
    return {std::min(NAME_COLUMN_WIDTH + width, rooms.line),
            std::min(width - counterWidth, rooms.continuation)};
}

bool holdsAlready(const DescLine& first, const DescLine* end, std::string_view firstText,
                  std::span<const std::string_view> later) {
    if (first.text().view() != firstText) return false;
    const DescLine* line = first.next;
    for (const std::string_view piece : later) {
        if (line == end || line->text().view() != continuationText(piece).view()) return false;
        line = line->next;
    }
    return line == end;
}

// The line `first` gets the first text, and continuation lines with the later pieces take the places of the
// lines from the one behind it up to `end`. All or nothing.
bool replaceLines(DescList& list, DescLine& first, DescLine* end, std::string_view firstText,
                  std::span<const std::string_view> later) {
    if (holdsAlready(first, end, firstText, later)) return true;
    DescLine* firstNew = nullptr;
    const auto removeNew = [&] {
        while (firstNew && firstNew != end) list.removeLine(*std::exchange(firstNew, firstNew->next));
    };
    for (const std::string_view piece : later) {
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

int wrapEntryTo(DescList& list, DescLine& entry, Typing typing, LineRooms rooms) {
    if (!entry.isEntry() || entry.text().length() <= rooms.line) return 0;
    const String whole = closedUp(entry.text(), rooms.line);

    Pieces pieces = piecesOf(whole, rooms.line, rooms.continuation, behindName(whole));
    // The cursor needs a line to go on in.
    if (typing == Typing::YES && pieces.size() == 1 && std::ssize(pieces.front()) == rooms.line)
        pieces.push_back(" ");
    if (!replaceLines(list, entry, entry.next, pieces.front(), std::span(pieces).subspan(1))) return 0;
    return static_cast<int>(pieces.size());
}

// A continuation line that a wrapped list did not make itself may be too long for it.
void wrapContinuation(DescList& list, DescLine& line, int room) {
    const String whole = line.text();
    const String text = trimLeft(whole);
    if (text.length() <= room && whole.length() <= continuationIndent() + room) return;
    const Pieces pieces = piecesOf(text, room, room);
    replaceLines(list, line, line.next, continuationText(pieces.front()), std::span(pieces).subspan(1));
}

}  // namespace

void DescList::unwrapEntry(DescLine& entry, LineRooms rooms) {
    if (!entry.isEntry()) return;
    std::string joined(entry.text());
    DescLine* end = entry.next;
    for (; end && end->isContinuation(); end = end->next) {
        // A line of blanks alone, however many, sets off what follows.
        const String more = trimLeft(end->text());
        if (more.empty()) break;
        // Blanks at its end stay, as they were at the end of a piece that was cut off a longer text.
        joined.append(" ").append(more);
    }
    if (end == entry.next && std::ssize(joined) <= rooms.line) return;
    const String whole = closedUp(joined, rooms.line);
    const Pieces pieces = piecesOf(whole, rooms.line, rooms.continuation, behindName(whole));
    replaceLines(*this, entry, end, pieces.front(), std::span(pieces).subspan(1));
}

void DescList::unwrapAll() {
    unwrapAll(lineRoomsOf(*this));
}

void DescList::unwrapAll(LineRooms rooms) {
    forEachEntry(*this, [&](DescLine& entry) { unwrapEntry(entry, rooms); });
}

int DescList::wrapEntry(DescLine& entry, Typing typing) {
    return wrapEntryTo(*this, entry, typing, wrappedRooms(lineRoomsOf(*this)));
}

void DescList::wrapAll() {
    wrapAll(lineRoomsOf(*this));
}

void DescList::wrapAll(LineRooms rooms) {
    const LineRooms wrapped = wrappedRooms(rooms);
    forEachEntry(*this, [&](DescLine& entry) {
        wrapEntryTo(*this, entry, Typing::NO, wrapped);
        for (DescLine* line = entry.next; line && line->isContinuation();) {
            DescLine* const next = line->next;
            wrapContinuation(*this, *line, wrapped.continuation);
            line = next;
        }
    });
}

bool DescList::wrapsEntries() const {
    return wrapMode && programConfig.useAutoWrap;
}

void DescList::applyWrapMode() {
    if (wrapsEntries()) {
        // From one line, so that no piece that the rooms left over stands in the middle of the entry.
        unwrapAll(UNLIMITED_ROOMS);
        wrapAll();
    } else if (programConfig.useAutoWrap) {
        unwrapAll();
    }
}

}  // namespace halvex
