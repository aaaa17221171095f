// The two shapes of an entry: one long line, or a line with continuation lines below it. New text is
// always stored before old text goes, so that a full heap loses nothing.
//
// Both shapes join and cut by the line rule: the entry is joined whole and cut anew, so that its lines follow
// from its text and the rooms alone, whatever shape it had before.
#include <algorithm>
#include <optional>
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

// Where the description stands at a fixed column, a name typed with fewer blanks behind it is written with
// the whole name column: the entry is measured and cut so, as it will be written.
String atNameColumn(String entry) {
    const std::string_view view = entry.view();
    const size_t name = firstWordOf(view).size();
    const size_t start = view.find_first_not_of(' ', name);
    // Nor does the reader keep blanks in front of the description, which the writer then leaves out. Most
    // entries stand so already, as the DIR reader gives them.
    if (start == NAME_COLUMN_WIDTH || start == std::string_view::npos) return entry;
    String padded(view.substr(0, name));
    return padRight(padded, NAME_COLUMN_WIDTH) + view.substr(start);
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

// A DIR file writes a size of more than eight digits wider, which takes room from the description.
LineRooms roomsOf(const DescLine& entry, LineRooms rooms) {
    constexpr int64_t WIDEST_SIZE_COLUMN = 99'999'999;
    if (!rooms.fixedNameColumns) return rooms;
    for (int64_t size = entry.size; size > WIDEST_SIZE_COLUMN; size /= 10) --rooms.line;
    return rooms;
}

// The text of a line as it will be written: with the whole name column where the description stands at a
// fixed one.
String measuredText(const DescLine& line, LineRooms rooms) {
    String text = line.text();
    if (!rooms.fixedNameColumns || !line.hasNameColumn(text)) return text;
    return atNameColumn(std::move(text));
}

// What the rule sees of a line: an entry as it will be written, a continuation line behind its indent. The
// line's text is read once, and kept whole.
struct RuleLine {
    String whole;
    size_t start = 0;
    LineKind kind = LineKind::PLAIN;

    std::string_view text() const { return whole.view().substr(start); }
};

RuleLine ruleLineOf(const DescLine& line, LineRooms rooms) {
    if (line.isEntry()) return {measuredText(line, rooms), 0, LineKind::ENTRY};
    String text = line.text();
    if (line.has(LINE_HEADING) || !blankInNameColumns(text)) return {std::move(text), 0, LineKind::PLAIN};
    const size_t start = textStartBehind(text, static_cast<size_t>(continuationIndent()));
    return {std::move(text), start, LineKind::CONTINUATION};
}

// The paragraph from `first` on, joined into one text. `end` becomes the line behind it.
std::string joinedFrom(const DescLine& first, const DescLine*& end, const LineRule& rule) {
    end = endOfParagraph(first);
    RuleLine last = ruleLineOf(first, rule.limit());
    std::string joined(last.kind == LineKind::ENTRY ? last.text() : trimLeft(last.text()).view());
    for (const DescLine* line = first.next; line != end; line = line->next) {
        RuleLine more = ruleLineOf(*line, rule.limit());
        rule.join(joined, last.text(), last.kind, more.text());
        last = std::move(more);
    }
    return joined;
}

// The entry, and each paragraph of its continuation lines behind a line of blanks, joined as the list's
// format reads them and cut anew to `limit` and `widths`. Returns the number of lines that the entry's first
// paragraph now has.
int reshapeEntry(DescList& list, DescLine& entry, LineRooms limit, LineRooms widths, Typing typing) {
    if (!entry.isEntry()) return 0;
    const LineRule rule(roomsOf(entry, limit), widths);
    // Most entries are one line that fits: they stay as they are, and cost no more than a look.
    if (typing == Typing::NO && (!entry.next || entry.next->isEntry() || !entry.next->isContinuation()) &&
        measuredText(entry, limit).view().size() <= rule.width(LineKind::ENTRY))
        return 1;
    const LineRule asRead(roomsOf(entry, lineRoomsOf(list)));
    const DescLine* end = nullptr;
    const std::string whole = joinedFrom(entry, end, asRead);
    Pieces pieces = rule.cutEntry(whole, counterEndIn(whole));
    // The cursor needs a line to go on in.
    if (typing == Typing::YES && pieces.size() == 1 && pieces.front().size() == rule.width(LineKind::ENTRY))
        pieces.emplace_back(" ");
    if (!replaceLines(list, entry, const_cast<DescLine*>(end), pieces.front(), std::span(pieces).subspan(1)))
        return 0;
    const int count = static_cast<int>(pieces.size());

    for (auto* line = const_cast<DescLine*>(end); line && line->isContinuation();) {
        if (trimLeft(line->text()).empty()) {
            line = line->next;
            continue;
        }
        const std::string paragraph = joinedFrom(*line, end, asRead);
        const Pieces more = rule.cutParagraph(paragraph);
        auto* const next = const_cast<DescLine*>(end);
        replaceLines(list, *line, next, continuationText(more.front()), std::span(more).subspan(1));
        line = next;
    }
    return count;
}

// Cuts a line too long for its room, where it stands; `glued`, that it goes on the word above.
void fitLine(DescList& list, DescLine& line, const RuleLine& text, bool glued, LineRooms rooms) {
    const LineRule rule(line.isEntry() ? roomsOf(line, rooms) : rooms);
    Pieces pieces;
    switch (text.kind) {
        case LineKind::ENTRY: pieces = rule.cutEntry(text.text(), counterEndIn(text.text())); break;
        case LineKind::CONTINUATION: pieces = rule.cutParagraph(trimLeft(text.text()), glued); break;
        default: pieces = rule.cutPlain(text.text()); break;
    }
    const String first =
        text.kind == LineKind::CONTINUATION ? continuationText(pieces.front()) : String(pieces.front());
    replaceLines(list, line, line.next, first, std::span(pieces).subspan(1));
}

// The pieces of the word that `last` ends in, from the lines at `end` on that go on it, appended to
// `glued`. Returns the first line that does not.
DescLine* gluePieces(DescLine* end, RuleLine last, std::string& glued, const LineRule& rule) {
    for (; end && end->isContinuation(); end = end->next) {
        RuleLine more = ruleLineOf(*end, rule.limit());
        if (!rule.gluesOn(last.text(), last.kind, more.text())) break;
        glued += trimLeft(more.text()).view();
        last = std::move(more);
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

void DescList::unwrapEntry(DescLine& entry, LineRooms rooms) {
    reshapeEntry(*this, entry, rooms, rooms, Typing::NO);
}

void DescList::fitLines(LineRooms rooms) {
    const LineRule rule(rooms);
    std::optional<RuleLine> above;
    for (DescLine* line = lines.head(); line;) {
        DescLine* const next = line->next;
        const LineRooms own = roomsOf(*line, rooms);
        RuleLine text = ruleLineOf(*line, own);
        const std::string_view view = text.text();
        // A mark stays only where the line goes on a full line's word; elsewhere it is a sysop's indent.
        const bool marked = text.kind == LineKind::CONTINUATION && !view.empty() && view.front() == GLUE_MARK;
        const bool glued = marked && above && rule.gluesOn(above->text(), above->kind, view);
        const int room = text.kind == LineKind::ENTRY          ? own.line
                         : text.kind == LineKind::CONTINUATION ? own.continuation
                                                               : own.plain;
        if (view.size() > static_cast<size_t>(room)) {
            fitLine(*this, *line, text, glued, rooms);
        } else if (marked && !glued) {
            line->setText(continuationText(trimLeft(view)));
            text = ruleLineOf(*line, own);
        }
        // Whether the line below goes on this one's last word is read from the line as it stood, without a
        // mark that it lost here: a line too long for its room never ends in a cut, whatever the last of its
        // pieces comes to.
        above = std::move(text);
        line = next;
    }
}

bool DescList::setTextJoiningCuts(DescLine& line, std::string_view newText) {
    const LineRule rule(roomsOf(line, lineRoomsOf(*this)));
    std::string glued;
    DescLine* end = gluePieces(line.next, ruleLineOf(line, rule.limit()), glued, rule);
    if (!line.setText(String(newText) + glued)) return false;
    while (line.next != end) removeLine(*line.next);
    return true;
}

bool DescList::goesOnWordAbove(const DescLine& line) const {
    if (!line.prev || !line.isContinuation() || !(line.prev->isEntry() || line.prev->isContinuation()))
        return false;
    const LineRooms rooms = lineRoomsOf(*this);
    const RuleLine above = ruleLineOf(*line.prev, roomsOf(*line.prev, rooms));
    return LineRule(roomsOf(*line.prev, rooms))
        .gluesOn(above.text(), above.kind, ruleLineOf(line, rooms).text());
}

void DescList::unwrapAll() {
    unwrapAll(lineRoomsOf(*this));
}

void DescList::unwrapAll(LineRooms rooms) {
    forEachEntry(*this, [&](DescLine& entry) { unwrapEntry(entry, rooms); });
    linesWrapped = false;
}

int DescList::wrapEntry(DescLine& entry, Typing typing) {
    const LineRooms rooms = lineRoomsOf(*this);
    return reshapeEntry(*this, entry, rooms, wrappedRooms(rooms), typing);
}

void DescList::wrapAll() {
    wrapAll(lineRoomsOf(*this));
}

void DescList::wrapAll(LineRooms rooms) {
    const LineRooms wrapped = wrappedRooms(rooms);
    forEachEntry(*this, [&](DescLine& entry) { reshapeEntry(*this, entry, rooms, wrapped, Typing::NO); });
    linesWrapped = true;
}

bool DescList::wrapsEntries() const {
    return wrapMode && programConfig.useAutoWrap;
}

void DescList::applyWrapMode() {
    // A DIR file keeps its lines outside wrap mode, in the editor as in every other writer. Those typed in
    // wrap mode are wrapped once more first, so that they are written in the wrapped shape.
    const bool keepsLines = programConfig.isPcboard();
    if (wrapsEntries() || (keepsLines && linesWrapped)) {
        wrapAll();
    } else if (programConfig.useAutoWrap && !keepsLines) {
        unwrapAll();
    }
}

}  // namespace halvex
