#include "filelists/editor/text_field.h"

#include <algorithm>
#include <span>
#include <utility>

#include "filelists/formats/list_file.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr size_t NOWHERE = std::string_view::npos;

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == NOWHERE;
}

size_t leadingBlanks(std::string_view text) {
    return std::min(text.find_first_not_of(' '), text.size());
}

// A blank line that the sysop did not make with Enter ends a description's paragraph: what follows it is a
// text of its own.
bool endsParagraph(const DescLine& line, const String& text) {
    return !line.brokenByEnter && isBlank(text);
}

// The line behind the field that begins at `first`, in wrap mode.
DescLine* endOfWrappedField(DescLine& first) {
    DescLine* line = first.next;
    while (line && line->isContinuation() && !endsParagraph(*line, line->text())) line = line->next;
    return line;
}

// The lines of the entry's fields in turn, up to the one that holds `line`. Null if none of them wraps.
DescLine* firstOfWrappedField(DescLine& entry, const DescLine& line) {
    for (DescLine* first = &entry; first;) {
        const bool wraps = first->isEntry() || !endsParagraph(*first, first->text());
        DescLine* end = wraps ? endOfWrappedField(*first) : first->next;
        for (const DescLine* member = first; member != end; member = member->next) {
            if (member == &line) return wraps ? first : nullptr;
        }
        first = end;
    }
    return nullptr;
}

size_t frontOf(const DescLine& first, std::string_view text) {
    if (!first.isEntry()) return 0;
    const std::string_view line = firstLineOf(text);
    return std::max(firstWordOf(line).size(), counterEndIn(line));
}

void placeCursor(DescList& list, const TextField& field, const std::vector<LaidLine>& lines) {
    size_t index = 0;
    while (index + 1 < lines.size() && lines[index + 1].start <= field.offset) ++index;
    const int column = index == 0 && field.first->isEntry() ? 1 : continuationIndent() + 1;
    list.cursorRow = field.firstRow + static_cast<int>(index);
    list.cursorCol = column + static_cast<int>(field.offset - lines[index].start) + field.beyond;
}

// Continuation lines with these texts, in front of `before`; none if the heap has no room for all. `firstNew`
// becomes the first of them, or `before` if there are none.
bool insertContinuations(DescList& list, DescLine* before, std::span<const LaidLine> lines,
                         DescLine*& firstNew) {
    firstNew = nullptr;
    for (const LaidLine& laid : lines) {
        DescLine* line = list.insertPlainLine(before, continuationText(laid.text));
        if (!line) {
            while (firstNew && firstNew != before) list.removeLine(*std::exchange(firstNew, firstNew->next));
            return false;
        }
        line->set(LINE_CONTINUATION);
        line->brokenByEnter = laid.afterBreak;
        if (!firstNew) firstNew = line;
    }
    if (!firstNew) firstNew = before;
    return true;
}

// A continuation line's leading blanks are its indent to every reader, so the blanks that the sysop put
// behind an Enter stand in front of it instead, at the end of the line above: read back, the text has them
// all where it had them. From the last break up, so that blanks behind a line left empty go on above it.
void keepBlanksAboveBreaks(TextField& field) {
    std::string& text = field.text;
    for (size_t at = text.rfind(LINE_BREAK); at != NOWHERE;
         at = at == 0 ? NOWHERE : text.rfind(LINE_BREAK, at - 1)) {
        const size_t blanks = std::min(text.find_first_not_of(' ', at + 1), text.size()) - (at + 1);
        if (blanks == 0) continue;
        std::rotate(text.begin() + static_cast<std::ptrdiff_t>(at),
                    text.begin() + static_cast<std::ptrdiff_t>(at + 1),
                    text.begin() + static_cast<std::ptrdiff_t>(at + 1 + blanks));
        if (field.offset > at && field.offset <= at + 1 + blanks) field.offset = at + 1 + blanks;
    }
}

// The text as its lines now read, where the rule made a run of blanks behind the front one blank, with the
// cursor where it was in it.
void keepTextOf(TextField& field, size_t front, std::vector<LaidLine>& lines) {
    const std::string& first = lines.front().text;
    if (field.text.starts_with(first)) return;
    const size_t lost = std::min(field.text.find_first_not_of(' ', front), field.text.size()) - (front + 1);
    field.text.erase(front + 1, lost);
    for (LaidLine& line : std::span(lines).subspan(1)) line.start -= lost;
    if (field.offset > front + 1) field.offset = std::max(front + 1, field.offset - lost);
}

}  // namespace

bool TextField::atLineEnd(size_t at) const {
    return std::any_of(pieces.begin(), pieces.end() - 1,
                       [&](const Piece& piece) { return piece.end() == at; });
}

TextField fieldAtCursor(DescList& list) {
    DescLine& line = list.currentLine();
    TextField field;
    DescLine* entry = list.wrapsEntries() ? entryOf(line) : nullptr;
    DescLine* first = entry ? firstOfWrappedField(*entry, line) : nullptr;
    field.wraps = first != nullptr;
    field.first = first ? first : &line;
    field.end = first ? endOfWrappedField(*first) : line.next;
    field.firstRow = list.cursorRow;
    for (const DescLine* above = &line; above != field.first; above = above->prev) --field.firstRow;

    const auto indent = static_cast<size_t>(continuationIndent());
    for (DescLine* member = field.first; member != field.end; member = member->next) {
        const String text = member->text();
        size_t skip = 0;
        if (field.wraps && !member->isEntry()) {
            skip = std::min(leadingBlanks(text.view()), indent);
            if (member != field.first) field.text += member->brokenByEnter ? LINE_BREAK : ' ';
        }
        field.pieces.push_back(
            {member, field.text.size(), text.view().size() - skip, static_cast<int>(skip) + 1});
        field.text += text.view().substr(skip);
    }

    const TextField::Piece& piece = field.pieceAtCursor(list);
    const int column = std::max(list.cursorCol - piece.column, 0);
    field.offset = piece.start + std::min(static_cast<size_t>(column), piece.length);
    field.beyond = std::max(column - static_cast<int>(piece.length), 0);
    field.original = field.text;
    return field;
}

int storeField(DescList& list, TextField& field) {
    DescLine& first = *field.first;
    const bool changed = field.text != field.original;
    int count = 1;
    if (!field.wraps) {
        if (!first.setText(field.text)) return 0;
        list.cursorCol = static_cast<int>(field.offset) + field.beyond + 1;
    } else {
        const LineSettings settings = lineSettingsOf(list);
        const LineRoom next = roomOf(settings, LineKind::CONTINUATION);
        const LineWidths widths{first.isEntry() ? roomOf(settings, LineKind::ENTRY, first.size) : next, next,
                                true};
        keepBlanksAboveBreaks(field);
        const size_t front = frontOf(first, field.text);
        std::vector<LaidLine> lines = layOutText(field.text, front, widths);
        keepTextOf(field, front, lines);
        DescLine* firstNew = nullptr;
        if (!insertContinuations(list, field.end, std::span(lines).subspan(1), firstNew)) return 0;
        const String firstText =
            first.isEntry() ? String(lines.front().text) : continuationText(lines.front().text);
        if (!first.setText(firstText)) {
            while (firstNew && firstNew != field.end)
                list.removeLine(*std::exchange(firstNew, firstNew->next));
            return 0;
        }
        while (first.next != firstNew) list.removeLine(*first.next);
        placeCursor(list, field, lines);
        count = static_cast<int>(lines.size());
    }
    // A line that the sysop has written on is theirs, and is saved.
    if (changed) first.clear(LINE_ORPHAN);
    first.refresh();
    return count;
}

std::vector<LaidLine> layOutText(std::string_view text, size_t front, const LineWidths& widths) {
    std::vector<LaidLine> lines;
    for (size_t start = 0;;) {
        const size_t end = std::min(text.find(LINE_BREAK, start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        const bool first = start == 0;
        const LineWidths shape = first ? widths : LineWidths{widths.next, widths.next, widths.wrapped};
        std::vector<std::string> laid = layOut(paragraph, first ? front : 0, shape);
        // The rule leaves out the blanks behind the last word, which the cursor may stand behind.
        laid.back().append(paragraph.substr(paragraph.find_last_not_of(' ') + 1));
        // Each line stands in the text behind the blank that the line above breaks at; the rule may have made
        // the run behind the name one blank.
        size_t at = start;
        for (std::string& line : laid) {
            const size_t inText = at == 0 && !paragraph.starts_with(line)
                                      ? std::min(paragraph.find_first_not_of(' ', front), paragraph.size()) -
                                            (front + 1) + line.size()
                                      : line.size();
            lines.push_back({std::move(line), !first && at == start, at});
            at += inText + 1;
        }
        if (end == text.size()) return lines;
        start = end + 1;
    }
}

}  // namespace halvex
